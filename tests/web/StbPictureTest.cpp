// The web page's picture decoder, built natively: every kind of the picture table gives
// the bytes vesk puts in its texture here (Debian's SDL_image, the engine's upload), or,
// for the kinds vesk here reads wrongly, the stated bytes.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/ResourceStore.h"
#include "tests/support/GlWindow.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PictureTable.h"
#include "web/StbPicture.h"

namespace {

// stb_image's JPEG decoder is not libjpeg's: its colour conversion and chroma upsampling
// round otherwise, by a unit or two.
constexpr int kJpegTolerance = 3;

bool isJpeg(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
}

// The picture's part of an image's texture, top row first, as files and StbPicture
// hold it: the texture's rows run from the bottom.
std::vector<uint8_t> textureBytes(const ImageRecord& record, int width, int height) {
    std::vector<uint8_t> texels(static_cast<size_t>(record.width) * record.height * 4);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    std::vector<uint8_t> picture;
    for (int y = height - 1; y >= 0; --y) {
        const auto row = texels.begin() + static_cast<std::ptrdiff_t>(y) * record.width * 4;
        picture.insert(picture.end(), row, row + width * 4);
    }
    return picture;
}

// The first pixel whose channels differ by more than tolerance, as "(x, y): a vs b";
// empty when none does.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            int tolerance) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) <= tolerance) continue;
        const size_t pixel = i / 4 * 4;
        std::string text = "(" + std::to_string(pixel / 4 % kTableWidth) + ", " +
                           std::to_string(pixel / 4 / kTableWidth) + "):";
        for (const std::vector<uint8_t>* bytes : {&a, &b}) {
            text += " (";
            for (int c = 0; c < 4; ++c)
                text += std::to_string((*bytes)[pixel + c]) + (c < 3 ? "," : ")");
        }
        return text;
    }
    return "";
}

}  // namespace

// GoogleTest names a failing case's parameter by it.
void PrintTo(const PictureKind& kind, std::ostream* out) {
    *out << kind.name;
}

namespace {

class StbPictureTest : public testing::TestWithParam<PictureKind> {
protected:
    void SetUp() override { ASSERT_TRUE(window.open()) << window.error(); }

    GlWindow window;
    TempDir dir;
};

TEST_P(StbPictureTest, GivesTheBytesOfVesksTexture) {
    const std::string name = GetParam().name;
    const std::string path = dir.file(name);
    ASSERT_TRUE(writePictureKind(name, path));
    ResourceStore store;
    ASSERT_TRUE(store.loadImage("pic", path.c_str(), GL_NEAREST, GL_CLAMP));
    StbPicture picture;
    std::string reason;
    ASSERT_EQ(picture.load(path.c_str(), reason), StbPicture::Result::Loaded) << reason;
    ASSERT_EQ(picture.width, kTableWidth);
    ASSERT_EQ(picture.height, kTableHeight);
    const std::vector<uint8_t> expected =
        GetParam().readWronglyHere
            ? statedPicture(name).rgba
            : textureBytes(store.findImage("pic"), kTableWidth, kTableHeight);
    EXPECT_EQ(firstDifference(picture.rgba, expected, isJpeg(name) ? kJpegTolerance : 0), "")
        << "the page's bytes, then " << (GetParam().readWronglyHere ? "the stated" : "vesk's");
}

INSTANTIATE_TEST_SUITE_P(Table, StbPictureTest, testing::ValuesIn(kPictureKinds),
                         [](const testing::TestParamInfo<PictureKind>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
