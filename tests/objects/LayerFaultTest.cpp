/*
 * Draws layers with missing images, parameter indexes outside the table or non-finite values, and
 * checks the pixels or the OpenGL error state afterwards. SetUp makes a plain grey layer first and
 * the tests draw it at the bottom of the pipe, so a pixel reading 100, 100, 100 shows that nothing
 * above covered it.
 */
#include <limits>

#include "tests/objects/LayerScene.h"

namespace {

class LayerFaultTest : public LayerScene {
protected:
    void SetUp() override {
        LayerScene::SetUp();
        ASSERT_TRUE(image("grey", solidPicture(4, 4, 100, 100, 100)));
        back = layer({"grey"});
    }
    // Reads the value from layer0, which is the grey layer because SetUp creates it while the
    // factory is empty. The tests never set its parameters, so they are still as created. An
    // unknown name records a failure and gives 0.
    float defaultOf(const char* parameter) {
        const ParameterList list = factory.parameters("layer0");
        for (int i = 0; i < list.count; ++i) {
            if (std::string(list.names[i]) == parameter) return list.values[i];
        }
        ADD_FAILURE() << "no parameter " << parameter;
        return 0.0f;
    }

    int back = -1;
};

TEST_F(LayerFaultTest, LayerWithoutImagesDrawsAndCapturesNothing) {
    const int empty = layer({}, {{"show", 5}, {"blending", 2}});
    const int grabbing = layer({}, {{"renderToBuffer", 1}, {"feedback", 1}});
    pipe({back, empty, grabbing});
    EXPECT_COLOUR(at(0.5, 0.5), 100, 100, 100);
    pipe({back, empty, grabbing}, true, 256, 256);
    EXPECT_COLOUR(readPixel(100, 100), 100, 100, 100);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LayerFaultTest, UndeclaredImageDrawsPlainColourAndIsNeverCapturedInto) {
    // The capture has to start before layer(), because the line is written while the layer is
    // being made; the exact comparison also rejects any further output.
    testing::internal::CaptureStderr();
    const int missing = layer({"nowhere"}, {{"g", 0}, {"b", 0}, {"zoom", 50}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Image 'nowhere' not declared in Resources block\n");
    pipe({back, missing});
    // Texture 0 has no picture, so the quad shows its colour alone.
    EXPECT_COLOUR(at(0.5, 0.5), 255, 0, 0);
    EXPECT_COLOUR(at(0.1, 0.5), 100, 100, 100);

    // Capturing into it does nothing, so texture 0 still has no picture afterwards.
    const int grab = layer({"nowhere", "grey"}, {{"renderToBuffer", 1}, {"feedback", 1}});
    pipe({back, grab}, true, 256, 256);
    EXPECT_COLOUR(readPixel(100, 100), 100, 100, 100);
    // The viewport was 256 x 256, so this pixel lies outside the drawn area and keeps the clear
    // colour.
    EXPECT_COLOUR(readPixel(300, 300), 0, 0, 0);
    pipe({back, missing});
    EXPECT_COLOUR(at(0.5, 0.5), 255, 0, 0);
    GLint width = -1;
    glBindTexture(GL_TEXTURE_2D, 0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LayerFaultTest, ParameterIndexesOutsideTheTableChangeNothing) {
    ASSERT_TRUE(image("red", solidPicture(4, 4, 255, 0, 0)));
    const int top = layer({"red"});
    for (int index : {-1, 21, 1000}) factory.setParameter(top, index, 0.0f);
    // zoom.x and strecth are kept nowhere either.
    set(top, "zoom.x", 0);
    set(top, "strecth", 50);
    pipe({back, top});
    // Opposite corners of the view: a stray 0 stored as the zoom would keep red from reaching
    // them.
    EXPECT_COLOUR(readPixel(0, 0), 255, 0, 0);
    EXPECT_COLOUR(readPixel(799, 599), 255, 0, 0);
}

// Float parameters go to OpenGL as they are; values without a meaning draw something
// undefined for that frame but never fail, and the next sound value draws normally.
TEST_F(LayerFaultTest, NonFiniteFloatParametersDrawWithoutFailing) {
    ASSERT_TRUE(image("red", solidPicture(4, 4, 255, 0, 0)));
    ASSERT_TRUE(store.createBuffer("buf", 64, 4, GL_LINEAR, GL_CLAMP));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const char* const parameters[] = {"zoom",     "zoom.y",   "rotate",     "r",
                                      "g",        "b",        "brightness", "alpha",
                                      "offset.x", "offset.y", "feedback"};
    const int top = layer({"red"});
    const int grab = layer({"buf"}, {{"renderToBuffer", 1}});
    for (const char* parameter : parameters) {
        // 1e38 is finite but near the float limit of about 3.4e38, so multiplying it by 10 already
        // overflows to infinity.
        for (float value : {nan, inf, -inf, 1e38f}) {
            set(top, parameter, value);
            set(grab, parameter, value);
            pipe({back, top});
            pipe({back, top, grab}, true, 64, 64);
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << parameter << " " << value;
        }
        set(top, parameter, defaultOf(parameter));
        set(grab, parameter, defaultOf(parameter));
    }
    // Each parameter went back to its default before the next was tried, so this draw uses sound
    // values only.
    pipe({back, top});
    EXPECT_COLOUR(at(0.5, 0.5), 255, 0, 0);
}

}  // namespace
