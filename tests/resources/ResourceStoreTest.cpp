/*
 * Checks, against a live OpenGL context, what a ResourceStore uploads for pictures and blank
 * buffers, what it records under their names and what it reports on stderr. Tests hand the store a
 * picture file or a buffer size, fetch the record with findImage, and compare it with the texture
 * itself, read back through OpenGL queries. The window has to open before the store is used, as
 * both uploading and reading back need its context. Message tests capture stderr around the calls
 * and compare the store's running count of reported lines.
 */
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "resources/ResourceStore.h"
#include "tests/support/GlWindow.h"

namespace {

class ResourceStoreTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test makes OpenGL calls
    // without a context.
    void SetUp() override { ASSERT_TRUE(window.open()) << window.error(); }

    // Writes the picture into the temp folder and loads it under name.
    bool load(const char* name, const Picture& picture, int filter = GL_NEAREST,
              int wrap = GL_CLAMP) {
        // The name doubles as the file's stem, so it must be usable in a file name, and loading
        // the same name twice overwrites the earlier file.
        const std::string path = dir.file(std::string(name) + ".png");
        // A failed write gives false just as a refused picture does, so tests that expect a
        // refusal call the store directly instead.
        if (!writePng(path, picture)) return false;
        return store.loadImage(name, path.c_str(), filter, wrap);
    }

    // Members are destroyed in reverse order: the store goes first, while the window and its
    // context still exist. Keep the window declared ahead of it.
    GlWindow window;
    TempDir dir;
    ResourceStore store;
};

// The texels of a texture, bottom row first, four bytes each.
std::vector<uint8_t> texels(const ImageRecord& record) {
    // The record holds the texture's size, padding included, not the picture's. Four bytes per
    // texel are right for every internal format, because the read below asks for GL_RGBA.
    std::vector<uint8_t> bytes(static_cast<size_t>(record.width) * record.height * 4);
    glBindTexture(GL_TEXTURE_2D, record.texture);
    // Rows must follow each other without gaps for texel() to find its offset. With an alignment
    // of 8, a row of three texels would grow from 12 to 16 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

std::vector<uint8_t> texel(const std::vector<uint8_t>& bytes, const ImageRecord& record, int s,
                           int t) {
    // For a texture 4 wide, texel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24. Nothing checks the
    // range, so s and t must lie inside the texture.
    const size_t at = (static_cast<size_t>(t) * record.width + s) * 4;
    return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

GLint levelParameter(const ImageRecord& record, GLenum which) {
    // OpenGL leaves the value untouched when a query fails, so a failure reads as 0.
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    return value;
}

GLint textureParameter(const ImageRecord& record, GLenum which) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, record.texture);
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

// Each side is rounded up on its own, and s1 and t1 give the share the picture fills. 300 x 200
// goes into 512 x 256, so s1 is 300 / 512 = 0.5859375 and t1 is 200 / 256 = 0.78125.
TEST_F(ResourceStoreTest, PicturesGetPowerOfTwoTexturesWithTheirArea) {
    struct Case {
        int width, height, textureWidth, textureHeight;
    };
    const Case cases[] = {{256, 256, 256, 256},
                          {300, 200, 512, 256},
                          {1, 1, 1, 1},
                          {640, 480, 1024, 512},
                          {3, 129, 4, 256}};
    for (const Case& c : cases) {
        const std::string name = "p" + std::to_string(c.width) + "x" + std::to_string(c.height);
        ASSERT_TRUE(load(name.c_str(), solidPicture(c.width, c.height, 10, 20, 30)));
        const ImageRecord record = store.findImage(name.c_str());
        // The EXPECT checks let the loop run on, so the trace tells which size a failure belongs
        // to.
        SCOPED_TRACE(name);
        EXPECT_NE(record.texture, 0u);
        EXPECT_EQ(record.width, c.textureWidth);
        EXPECT_EQ(record.height, c.textureHeight);
        EXPECT_FLOAT_EQ(record.s0, 0.0f);
        EXPECT_FLOAT_EQ(record.t0, 0.0f);
        EXPECT_FLOAT_EQ(record.s1, static_cast<float>(c.width) / c.textureWidth);
        EXPECT_FLOAT_EQ(record.t1, static_cast<float>(c.height) / c.textureHeight);
        // The record could agree with the table while the texture differs, so the driver is asked
        // as well.
        EXPECT_EQ(levelParameter(record, GL_TEXTURE_WIDTH), c.textureWidth);
        EXPECT_EQ(levelParameter(record, GL_TEXTURE_HEIGHT), c.textureHeight);
    }
    // OpenGL keeps an error until it is read, so one check after the loop covers all the uploads.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Picture rows count from the top and texture rows from the bottom, so row y lands at t = height -
// 1 - y: the green pixel (2, 0) arrives at texel (2, 1). A width of 3 is padded to 4, which leaves
// column 3 blank.
TEST_F(ResourceStoreTest, PictureLandsUpsideDownInTheLowerLeftWithBlankTexelsAround) {
    // 3 x 2 picture: top row red, bottom row blue, one green texel at the top right.
    Picture picture = solidPicture(3, 2, 0, 0, 255);
    for (int x = 0; x < 3; ++x) picture.set(x, 0, 255, 0, 0);
    // This has to follow the loop, which paints the whole top row red.
    picture.set(2, 0, 0, 255, 0);
    ASSERT_TRUE(load("flip", picture));
    const ImageRecord record = store.findImage("flip");
    // These are fatal because the texel offsets below are only valid for a 4 x 2 texture.
    ASSERT_EQ(record.width, 4);
    ASSERT_EQ(record.height, 2);
    const std::vector<uint8_t> bytes = texels(record);
    using Texel = std::vector<uint8_t>;
    EXPECT_EQ(texel(bytes, record, 0, 0), (Texel{0, 0, 255, 255}));  // file's bottom row
    EXPECT_EQ(texel(bytes, record, 0, 1), (Texel{255, 0, 0, 255}));  // file's top row
    EXPECT_EQ(texel(bytes, record, 2, 1), (Texel{0, 255, 0, 255}));
    EXPECT_EQ(texel(bytes, record, 3, 0), (Texel{0, 0, 0, 0}));  // beyond the picture
    EXPECT_EQ(texel(bytes, record, 3, 1), (Texel{0, 0, 0, 0}));
}

// Pictures of other layouts than 8-bit RGBA: a 24-bit BMP stores its bytes as B, G, R.
TEST_F(ResourceStoreTest, BmpPicturesKeepTheirColoursAndBecomeOpaque) {
    // The zero alpha mask means the surface has no alpha channel. Two 24-bit pixels take 6 bytes
    // and BMP pads rows to 8, so code that ignored the padding would misplace the second row.
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 2, 2, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(surface, nullptr);
    SDL_Rect top{0, 0, 2, 1};
    SDL_Rect bottomRight{1, 1, 1, 1};
    // The fills overlap, so the order counts: the whole surface first, then the top row and the
    // bottom right pixel over it.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 10, 20, 30));
    SDL_FillRect(surface, &top, SDL_MapRGB(surface->format, 250, 128, 0));
    SDL_FillRect(surface, &bottomRight, SDL_MapRGB(surface->format, 0, 60, 240));
    const std::string path = dir.file("colours.bmp");
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    ASSERT_TRUE(store.loadImage("bmp", path.c_str(), GL_NEAREST, GL_CLAMP));
    const ImageRecord record = store.findImage("bmp");
    const std::vector<uint8_t> bytes = texels(record);
    using Texel = std::vector<uint8_t>;
    // Row 0 of the texture is the bottom of the picture. Three distinct values per colour show up
    // a swap of red and blue.
    EXPECT_EQ(texel(bytes, record, 0, 0), (Texel{10, 20, 30, 255}));
    EXPECT_EQ(texel(bytes, record, 1, 0), (Texel{0, 60, 240, 255}));
    EXPECT_EQ(texel(bytes, record, 0, 1), (Texel{250, 128, 0, 255}));
    EXPECT_EQ(texel(bytes, record, 1, 1), (Texel{250, 128, 0, 255}));
}

// Blending onto an empty surface would turn the first pixel black and roughly halve the second,
// 200 * 128 / 255 being about 100. The colours must arrive unscaled, even under alpha 0.
TEST_F(ResourceStoreTest, PerPixelAlphaIsKeptNotBlendedAway) {
    Picture picture = solidPicture(2, 1, 200, 100, 50, 0);
    picture.set(1, 0, 200, 100, 50, 128);
    ASSERT_TRUE(load("alpha", picture));
    const ImageRecord record = store.findImage("alpha");
    const std::vector<uint8_t> bytes = texels(record);
    using Texel = std::vector<uint8_t>;
    EXPECT_EQ(texel(bytes, record, 0, 0), (Texel{200, 100, 50, 0}));
    EXPECT_EQ(texel(bytes, record, 1, 0), (Texel{200, 100, 50, 128}));
}

// One filter value serves both minifying and magnifying, and one wrap value both directions. A new
// OpenGL texture already has GL_REPEAT and a linear magnifying filter, so it takes both
// declarations together to show that the values are really set.
TEST_F(ResourceStoreTest, DeclarationSwitchesSetFilterAndWrap) {
    ASSERT_TRUE(load("a", solidPicture(2, 2, 1, 2, 3), GL_NEAREST, GL_REPEAT));
    ASSERT_TRUE(store.createBuffer("b", 64, 4, GL_LINEAR, GL_CLAMP));
    const ImageRecord a = store.findImage("a");
    const ImageRecord b = store.findImage("b");
    EXPECT_EQ(textureParameter(a, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(a, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    EXPECT_EQ(textureParameter(a, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(a, GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(textureParameter(b, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(b, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(b, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_EQ(textureParameter(b, GL_TEXTURE_WRAP_T), GL_CLAMP);
}

// Decoding libraries may add lines of their own; ours is exactly one.
int linesStartingWith(const std::string& text, const std::string& prefix) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts; start then moves past the end and the loop
        // stops.
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, prefix.size(), prefix) == 0) ++count;
        start = end + 1;
    }
    return count;
}

TEST_F(ResourceStoreTest, PicturesThatCannotBeDecodedAreRefusedAndNotRegistered) {
    const std::string broken = dir.file("broken.png");
    // Binary mode keeps the line ends in the PNG signature from being translated. The temporary
    // stream closes at the end of the statement, so the bytes are on disk before the load.
    std::ofstream(broken, std::ios::binary) << "\x89PNG\r\n\x1a\n but the rest is missing";
    const std::string text = dir.file("text.png");
    std::ofstream(text) << "just some words, no picture at all";
    const std::string empty = dir.file("empty.bmp");
    std::ofstream(empty).flush();
    for (const std::string& file : {broken, text, empty, dir.file("missing.png")}) {
        // Taken anew for each file, so that every refusal must add exactly one line.
        const int linesBefore = store.reportedLines();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(store.loadImage("bad", file.c_str(), GL_LINEAR, GL_CLAMP)) << file;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(linesStartingWith(err, "Unable to load an image: "), 1) << err;
        EXPECT_EQ(store.reportedLines(), linesBefore + 1) << file;
    }
    testing::internal::CaptureStderr();
    const ImageRecord record = store.findImage("bad");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Image 'bad' not declared in Resources block\n");
    // Four refused files and one failed lookup make five.
    EXPECT_EQ(store.reportedLines(), 5);
    // What says nothing counts nothing.
    ASSERT_TRUE(load("good", solidPicture(4, 4, 1, 2, 3)));
    ASSERT_TRUE(store.createBuffer("fine", 64, 4, GL_LINEAR, GL_CLAMP));
    store.findImage("good");
    EXPECT_EQ(store.reportedLines(), 5);
    EXPECT_EQ(record.texture, 0u);
}

TEST_F(ResourceStoreTest, FindImageMatchesExactlyAndTheFirstDeclarationWins) {
    // The two sizes differ only to show which declaration answers the name.
    ASSERT_TRUE(store.createBuffer("twice", 16, 4, GL_LINEAR, GL_CLAMP));
    ASSERT_TRUE(store.createBuffer("twice", 32, 4, GL_LINEAR, GL_CLAMP));
    EXPECT_EQ(store.findImage("twice").width, 16);

    testing::internal::CaptureStderr();
    // Case counts in names. A failed lookup still returns a record, with everything zero.
    const ImageRecord other = store.findImage("Twice");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Image 'Twice' not declared in Resources block\n");
    EXPECT_EQ(other.texture, 0u);
    EXPECT_EQ(other.width, 0);
    EXPECT_EQ(other.height, 0);
    EXPECT_FLOAT_EQ(other.s1, 0.0f);
    EXPECT_FLOAT_EQ(other.t1, 0.0f);
}

TEST_F(ResourceStoreTest, BuffersHaveTheirSizeAndFormatAndStartBlack) {
    struct Case {
        int components;
        GLint format;
    };
    // Four components give GL_RGBA and one gives GL_ALPHA; the other counts tried, 0 and 2 among
    // them, fall back to GL_RGB without a message.
    const Case cases[] = {{4, GL_RGBA}, {3, GL_RGB}, {2, GL_RGB}, {1, GL_ALPHA}, {0, GL_RGB}};
    for (const Case& c : cases) {
        const std::string name = "buffer" + std::to_string(c.components);
        testing::internal::CaptureStderr();
        ASSERT_TRUE(store.createBuffer(name.c_str(), 128, c.components, GL_LINEAR, GL_CLAMP));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const ImageRecord record = store.findImage(name.c_str());
        SCOPED_TRACE(name);
        EXPECT_NE(record.texture, 0u);
        EXPECT_EQ(record.width, 128);
        EXPECT_EQ(record.height, 128);
        EXPECT_FLOAT_EQ(record.s1, 1.0f);
        EXPECT_FLOAT_EQ(record.t1, 1.0f);
        EXPECT_EQ(levelParameter(record, GL_TEXTURE_INTERNAL_FORMAT), c.format);
        const std::vector<uint8_t> bytes = texels(record);
        const bool allBlack = std::all_of(bytes.begin(), bytes.end(), [](uint8_t v) {
            return v == 0 || v == 255;  // formats without alpha read alpha back as 255
        });
        EXPECT_TRUE(allBlack);
        // The check above would also pass a buffer full of 255, so the red of the far corner must
        // be 0.
        EXPECT_EQ(texel(bytes, record, 127, 127)[0], 0);
    }
    // Sizes are not rounded to powers of two.
    ASSERT_TRUE(store.createBuffer("odd", 300, 4, GL_LINEAR, GL_CLAMP));
    EXPECT_EQ(levelParameter(store.findImage("odd"), GL_TEXTURE_WIDTH), 300);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ResourceStoreTest, BufferSizesOutOfRangeAreBroughtIntoRangeWithAMessage) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    // Buffers are held to the smaller of the driver's limit and 4096.
    const int largest = std::min<int>(driverMax, 4096);
    struct Case {
        int size, usable;
    };
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    const Case cases[] = {
        {0, 1}, {-7, 1}, {-2147483647 - 1, 1}, {2147483647, largest}, {largest + 1, largest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(store.createBuffer("odd", c.size, 4, GL_LINEAR, GL_CLAMP));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Buffer 'odd' cannot have size " +
                                                              std::to_string(c.size) + ", using " +
                                                              std::to_string(c.usable) + "\n");
    }
    EXPECT_EQ(store.reportedLines(), 5);
    // Each declaration is registered; the first one answers the name.
    const ImageRecord first = store.findImage("odd");
    EXPECT_NE(first.texture, 0u);
    // The first case asked for size 0 and got 1, and the later declarations of the name do not
    // replace it.
    EXPECT_EQ(first.width, 1);
    EXPECT_EQ(levelParameter(first, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

namespace {

// One texel over the limit doubles the height needed: with a limit of 16384, a height of 16385
// rounds up to 32768. Unlike a file that cannot be decoded, such a picture counts as loaded and
// its name is registered, but its texture stays 0.
TEST_F(ResourceStoreTest, PictureTooLargeForATextureIsKeptWithoutOne) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    // The ceiling for pictures is 32768, not the 4096 that applies to buffers.
    const int largest = std::min<int>(driverMax, 32768);
    // Tall rather than wide: SDL's 16-bit row pitch refuses very wide pictures itself.
    const std::string path = dir.file("tall.png");
    ASSERT_TRUE(writePng(path, solidPicture(1, largest + 1, 9, 9, 9)));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.loadImage("tall", path.c_str(), GL_LINEAR, GL_CLAMP));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Unable to load an image: " + path + " needs a 1x" + std::to_string(2 * largest) +
                  " texture, larger than " + std::to_string(largest) + "\n");
    EXPECT_EQ(store.reportedLines(), 1);
    testing::internal::CaptureStderr();
    const ImageRecord record = store.findImage("tall");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the name is declared
    EXPECT_EQ(record.texture, 0u);
    // An attempt to upload beyond the driver's limit would have left an error here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
