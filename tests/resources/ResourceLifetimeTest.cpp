// A store that goes away takes its textures with it; a checking store makes none; buffers
// can be emptied again.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"
#include "tests/support/GlWindow.h"

namespace {

// The window's GL context has to be there for every store a test makes. The stores are locals of
// the test bodies, so they are destroyed, and their textures deleted, before the window member
// goes.
class ResourceLifetimeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        path = dir.file("red.png");
        ASSERT_TRUE(writePng(path, solidPicture(8, 8, 255, 0, 0)));
    }

    GlWindow window;
    TempDir dir;
    std::string path;
};

TEST_F(ResourceLifetimeTest, DestroyingTheStoreDeletesItsTextures) {
    auto store = std::make_unique<ResourceStore>();
    ASSERT_TRUE(store->loadImage("red", path.c_str(), GL_NEAREST, GL_CLAMP));
    ASSERT_TRUE(store->createBuffer("trail", 64, 4, GL_NEAREST, GL_CLAMP));
    // The texture names are copied out because the store can no longer be asked once it is reset.
    const GLuint picture = store->findImage("red").texture;
    const GLuint buffer = store->findImage("trail").texture;
    // Shows that both textures existed first; otherwise the checks after the reset would also pass
    // for names that were never textures.
    ASSERT_TRUE(glIsTexture(picture));
    ASSERT_TRUE(glIsTexture(buffer));
    store.reset();
    EXPECT_FALSE(glIsTexture(picture));
    EXPECT_FALSE(glIsTexture(buffer));
}

TEST_F(ResourceLifetimeTest, ClearingBuffersEmptiesThemAndLeavesPicturesAlone) {
    ResourceStore store;
    ASSERT_TRUE(store.loadImage("red", path.c_str(), GL_NEAREST, GL_CLAMP));
    ASSERT_TRUE(store.createBuffer("trail", 8, 4, GL_NEAREST, GL_CLAMP));
    const ImageRecord buffer = store.findImage("trail");
    // Fills the 8 by 8 buffer with 256 bytes of 255, so that zeros read back later can only come
    // from clearBuffers.
    const std::vector<uint8_t> white(8 * 8 * 4, 255);
    glBindTexture(GL_TEXTURE_2D, buffer.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    store.clearBuffers();
    // The 7 is neither the white drawn nor the zero expected, so a read that delivers nothing
    // fails the comparison.
    std::vector<uint8_t> texels(8 * 8 * 4, 7);
    // Bound again, so the read does not depend on what clearBuffers left bound.
    glBindTexture(GL_TEXTURE_2D, buffer.texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, std::vector<uint8_t>(8 * 8 * 4, 0));
    glBindTexture(GL_TEXTURE_2D, store.findImage("red").texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[1], 0);
}

// Uses no fixture and opens no window, so decode-only has to be set before the first load.
TEST(ResourceDecodeOnlyTest, ChecksPicturesAndBufferSizesWithoutAnyGlContext) {
    TempDir dir;
    const std::string good = dir.file("good.png");
    ASSERT_TRUE(writePng(good, solidPicture(8, 8, 0, 0, 255)));
    const std::string bad = dir.file("bad.png");
    std::FILE* file = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a picture", file);
    std::fclose(file);

    ResourceStore store;
    store.setDecodeOnly(true);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.loadImage("good", good.c_str(), GL_LINEAR, GL_CLAMP));
    EXPECT_FALSE(store.loadImage("bad", bad.c_str(), GL_LINEAR, GL_CLAMP));
    // A size out of range is no failure: 100000 is reported, replaced by 4096, and the call still
    // returns true.
    EXPECT_TRUE(store.createBuffer("huge", 100000, 4, GL_LINEAR, GL_CLAMP));
    // Texture 0 means none was made. The lookup happens while stderr is still captured, so a
    // complaint about an undeclared picture would show up in the text below.
    EXPECT_EQ(store.findImage("good").texture, 0u);
    const std::string text = testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Unable to load an image: "), std::string::npos) << text;
    EXPECT_NE(text.find("Buffer 'huge' cannot have size 100000, using 4096\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("not declared"), std::string::npos) << "a decoded picture is declared";
}

}  // namespace
