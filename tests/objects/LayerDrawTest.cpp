#include <cmath>
#include <limits>

#include "objects/Layer.h"
#include "script/NextRandom.h"
#include "tests/objects/LayerScene.h"

namespace {

class LayerDrawTest : public LayerScene {};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Quadrants as a file stores them: top-left red, top-right green, bottom-left blue,
// bottom-right white. 96 x 48 does not fill its 128 x 64 texture.
Picture quadrants() {
    Picture picture = solidPicture(96, 48, 255, 255, 255);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 96; ++x) {
            const bool top = y < 24;
            const bool left = x < 48;
            if (top && left) picture.set(x, y, 255, 0, 0);
            if (top && !left) picture.set(x, y, 0, 255, 0);
            if (!top && left) picture.set(x, y, 0, 0, 255);
        }
    }
    return picture;
}

TEST_F(LayerDrawTest, FillsTheViewWithItsPictureUpright) {
    ASSERT_TRUE(image("quads", quadrants()));
    const int back = layer({"quads"});
    pipe({back});
    EXPECT_COLOUR(at(0.25, 0.75), 255, 0, 0);
    EXPECT_COLOUR(at(0.75, 0.75), 0, 255, 0);
    EXPECT_COLOUR(at(0.25, 0.25), 0, 0, 255);
    EXPECT_COLOUR(at(0.75, 0.25), 255, 255, 255);
    // The picture area reaches every edge: no blank texels of the larger texture show.
    EXPECT_COLOUR(readPixel(0, 0), 0, 0, 255);
    EXPECT_COLOUR(readPixel(799, 599), 0, 255, 0);
    EXPECT_COLOUR(readPixel(0, 599), 255, 0, 0);
    EXPECT_COLOUR(readPixel(799, 0), 255, 255, 255);
}

TEST_F(LayerDrawTest, ZoomFiftyShowsThePictureAtHalfSizeInTheCentre) {
    ASSERT_TRUE(image("quads", quadrants()));
    const int back = layer({"quads"}, {{"zoom", 50}});
    pipe({back});
    EXPECT_COLOUR(at(0.30, 0.70), 255, 0, 0);
    EXPECT_COLOUR(at(0.70, 0.70), 0, 255, 0);
    EXPECT_COLOUR(at(0.30, 0.30), 0, 0, 255);
    EXPECT_COLOUR(at(0.70, 0.30), 255, 255, 255);
    EXPECT_COLOUR(at(0.23, 0.50), 0, 0, 0);  // left of the quad, which spans 0.25 .. 0.75
    EXPECT_COLOUR(at(0.77, 0.50), 0, 0, 0);
    EXPECT_COLOUR(at(0.50, 0.23), 0, 0, 0);
    EXPECT_COLOUR(at(0.50, 0.77), 0, 0, 0);
}

TEST_F(LayerDrawTest, ZoomYStretchesAndRotateTurnsAboutTheCentre) {
    ASSERT_TRUE(image("quads", quadrants()));
    // zoom 50 alone spans rows 0.25 .. 0.75; zoom.y 25 adds 25 units above and below.
    const int flat = layer({"quads"}, {{"zoom", 50}});
    pipe({flat});
    EXPECT_COLOUR(at(0.3, 0.12), 0, 0, 0);
    const int tall = layer({"quads"}, {{"zoom", 50}, {"zoom.y", 25}});
    pipe({tall});
    EXPECT_COLOUR(at(0.3, 0.12), 0, 0, 255);
    EXPECT_COLOUR(at(0.3, 0.88), 255, 0, 0);
    EXPECT_COLOUR(at(0.3, 0.05), 0, 0, 0);
    EXPECT_COLOUR(at(0.3, 0.95), 0, 0, 0);
    // A half turn puts the picture's top-left in the lower right.
    const int turned = layer({"quads"}, {{"rotate", 180}});
    pipe({turned});
    EXPECT_COLOUR(at(0.75, 0.25), 255, 0, 0);
    EXPECT_COLOUR(at(0.25, 0.75), 255, 255, 255);
    // 90 degrees counter-clockwise: the top-left quadrant turns to the bottom-left.
    const int quarter = layer({"quads"}, {{"rotate", 90}});
    pipe({quarter});
    EXPECT_COLOUR(at(0.45, 0.40), 255, 0, 0);
    EXPECT_COLOUR(at(0.55, 0.60), 255, 255, 255);
}

TEST_F(LayerDrawTest, ColourBrightnessAndAlphaModulateThePicture) {
    ASSERT_TRUE(image("white", solidPicture(4, 4, 255, 255, 255)));
    const int tinted =
        layer({"white"}, {{"r", 1}, {"g", 0.5f}, {"b", 0.25f}, {"brightness", 0.8f}});
    pipe({tinted});
    EXPECT_COLOUR(at(0.5, 0.5), 204, 102, 51);
}

// A grey background, then a red layer with alpha 0.5 in each blending mode.
TEST_F(LayerDrawTest, BlendingMixesWithWhatIsBelowOrDrawsOpaque) {
    ASSERT_TRUE(image("grey", solidPicture(4, 4, 100, 100, 100)));
    ASSERT_TRUE(image("red", solidPicture(4, 4, 200, 0, 0)));
    const int back = layer({"grey"});
    const Rgb opaque{200, 0, 0};
    const Rgb mixed{150, 50, 50};    // 0.5 x red + 0.5 x grey
    const Rgb added{200, 100, 100};  // 0.5 x red + grey
    struct Case {
        float blending;
        Rgb expected;
    };
    const Case cases[] = {
        {0, opaque},
        {1, mixed},
        {2, added},
        {1.9f, mixed},
        {3, opaque},
        {4, mixed},
        {5, added},
        {-1, opaque},
        {-2, opaque},
        {-4, opaque},
        // Values no integer can hold: NaN draws opaque; the infinities and huge values
        // saturate to the 32-bit range first (2147483647 % 3 = 1, -2147483648 % 3 = -2).
        {kNaN, opaque},
        {kInf, mixed},
        {1e20f, mixed},
        {-kInf, opaque},
        {-1e20f, opaque},
    };
    const int top = layer({"red"}, {{"alpha", 0.5f}});
    for (const Case& c : cases) {
        set(top, "blending", c.blending);
        pipe({back, top});
        const Rgb seen = at(0.5, 0.5);
        EXPECT_TRUE(near(seen, c.expected))
            << "blending " << c.blending << " gave " << describe(seen);
    }
}

TEST_F(LayerDrawTest, ShowPicksImagesModuloTheirCount) {
    ASSERT_TRUE(image("red", solidPicture(4, 4, 255, 0, 0)));
    ASSERT_TRUE(image("green", solidPicture(4, 4, 0, 255, 0)));
    ASSERT_TRUE(image("blue", solidPicture(4, 4, 0, 0, 255)));
    ASSERT_TRUE(image("white", solidPicture(4, 4, 255, 255, 255)));
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    const int three = layer({"red", "green", "blue"});
    const int four = layer({"red", "green", "blue", "white"});
    struct Case {
        int layer;
        float show;
        Rgb expected;
    };
    const Case cases[] = {
        {three, 0, red},
        {three, 1, green},
        {three, 2.9f, blue},
        {three, 3, red},
        {three, -0.5f, red},
        // A negative index counts as an unsigned number: 4294967295 % 3 = 0, % 4 = 3.
        {three, -1, red},
        {four, -1, white},
        {four, 7, white},
        // Out-of-range values saturate: 2147483647 % 3 = 1; 2147483648 % 3 = 2.
        {three, kNaN, red},
        {three, kInf, green},
        {three, 3e9f, green},
        {three, -kInf, blue},
        {three, -3e9f, blue},
    };
    for (const Case& c : cases) {
        set(c.layer, "show", c.show);
        pipe({c.layer});
        const Rgb seen = at(0.5, 0.5);
        EXPECT_TRUE(near(seen, c.expected))
            << "show " << c.show << " of " << (c.layer == three ? 3 : 4) << " gave "
            << describe(seen);
    }
}

// Left half red, right half green, 256 x 256.
Picture halves() {
    Picture picture = solidPicture(256, 256, 255, 0, 0);
    for (int y = 0; y < 256; ++y) {
        for (int x = 128; x < 256; ++x) picture.set(x, y, 0, 255, 0);
    }
    return picture;
}

TEST_F(LayerDrawTest, OffsetScrollsARepeatWrappedPicture) {
    ASSERT_TRUE(image("halves", halves(), GL_REPEAT));
    const int scrolled = layer({"halves"}, {{"offset.x", 0.5f}});
    pipe({scrolled});
    EXPECT_COLOUR(at(0.1, 0.5), 0, 255, 0);
    EXPECT_COLOUR(at(0.4, 0.5), 0, 255, 0);
    EXPECT_COLOUR(at(0.6, 0.5), 255, 0, 0);
    EXPECT_COLOUR(at(0.9, 0.5), 255, 0, 0);
    // A quarter turn of offset.y moves nothing sideways.
    set(scrolled, "offset.y", 0.25f);
    pipe({scrolled});
    EXPECT_COLOUR(at(0.1, 0.5), 0, 255, 0);
    EXPECT_COLOUR(at(0.9, 0.5), 255, 0, 0);
}

// Quadrants as above, in a 64 x 64 picture that repeats.
Picture repeatingQuadrants() {
    Picture picture = solidPicture(64, 64, 255, 255, 255);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool top = y < 32;
            const bool left = x < 32;
            if (top && left) picture.set(x, y, 255, 0, 0);
            if (top && !left) picture.set(x, y, 0, 255, 0);
            if (!top && left) picture.set(x, y, 0, 0, 255);
        }
    }
    return picture;
}

// tile.x repeats the picture across only, tile.y up only: each keeps to its own axis.
TEST_F(LayerDrawTest, TileXAndTileYEachRepeatAlongTheirOwnAxis) {
    ASSERT_TRUE(image("quadrants", repeatingQuadrants(), GL_REPEAT));
    const int across = layer({"quadrants"}, {{"tile.x", 2.0f}});
    pipe({across});
    EXPECT_COLOUR(at(0.125, 0.75), 255, 0, 0);
    EXPECT_COLOUR(at(0.375, 0.75), 0, 255, 0);
    EXPECT_COLOUR(at(0.625, 0.75), 255, 0, 0);
    EXPECT_COLOUR(at(0.875, 0.75), 0, 255, 0);
    EXPECT_COLOUR(at(0.125, 0.875), 255, 0, 0);  // one picture high: red all the top half
    EXPECT_COLOUR(at(0.125, 0.625), 255, 0, 0);
    EXPECT_COLOUR(at(0.125, 0.25), 0, 0, 255);
    const int up = layer({"quadrants"}, {{"tile.y", 2.0f}});
    pipe({up});
    EXPECT_COLOUR(at(0.25, 0.875), 255, 0, 0);
    EXPECT_COLOUR(at(0.25, 0.625), 0, 0, 255);
    EXPECT_COLOUR(at(0.25, 0.375), 255, 0, 0);
    EXPECT_COLOUR(at(0.25, 0.125), 0, 0, 255);
    EXPECT_COLOUR(at(0.625, 0.875), 0, 255, 0);  // one picture wide: green all the right half
    EXPECT_COLOUR(at(0.875, 0.875), 0, 255, 0);
}

TEST_F(LayerDrawTest, PerPixelAlphaShowsWhatIsBelowWhereThePictureIsClear) {
    ASSERT_TRUE(image("grey", solidPicture(4, 4, 100, 100, 100)));
    Picture holed = solidPicture(64, 64, 255, 0, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 32; ++x) holed.set(x, y, 255, 0, 0, 0);
    }
    ASSERT_TRUE(image("holed", holed));
    const int back = layer({"grey"});
    const int top = layer({"holed"}, {{"blending", 1}});
    pipe({back, top});
    EXPECT_COLOUR(at(0.25, 0.5), 100, 100, 100);
    EXPECT_COLOUR(at(0.75, 0.5), 255, 0, 0);
}

// Red rises with the column and green with the row from the bottom, two steps a texel,
// so a pixel's colour tells which texel it shows.
Picture ramp() {
    Picture picture = solidPicture(128, 128, 0, 0, 0);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) picture.set(x, y, 2 * x, 2 * (127 - y), 0);
    }
    return picture;
}

TEST_F(LayerDrawTest, NoiseJittersTheOffsetsByTheNextTwoRandomDraws) {
    ASSERT_TRUE(image("ramp", ramp(), GL_REPEAT));
    const int shaky = layer({"ramp"}, {{"noise", 1}});
    const uint32_t before = nextRandomState();
    pipe({layer({"ramp"})});
    EXPECT_EQ(nextRandomState(), before) << "a layer without noise draws no numbers";
    for (int frame = 0; frame < 3; ++frame) {
        RandomSequence upcoming(nextRandomState());
        const int jitterX = upcoming.next() % 100;
        const int jitterY = upcoming.next() % 100;
        pipe({shaky});
        // The lower-left pixel shows the texel at the jitter offset: 1.28 texels a step.
        const Rgb seen = readPixel(0, 0);
        EXPECT_NEAR(seen.r, 2 * static_cast<int>(jitterX * 1.28), 4) << "frame " << frame;
        EXPECT_NEAR(seen.g, 2 * static_cast<int>(jitterY * 1.28), 4) << "frame " << frame;
        // Both draws were taken from the shared sequence, and only those two.
        EXPECT_EQ(nextRandomState(), upcoming.currentState());
    }
}

TEST_F(LayerDrawTest, LeavesBothMatricesAsItFoundThemWithModelviewSelected) {
    ASSERT_TRUE(image("red", solidPicture(4, 4, 255, 0, 0)));
    const int plain = layer({"red"}, {{"rotate", 30}});
    GLfloat projectionBefore[16], modelviewBefore[16], projection[16], modelview[16];
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewBefore);
    GlWindow::resetObjectState();
    factory.render(plain, false);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(projection[i], projectionBefore[i]) << i;
        EXPECT_EQ(modelview[i], modelviewBefore[i]) << i;
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
