#include "tests/objects/LayerScene.h"

namespace {

// A buffer pipe draws a blue or green picture and a capturing layer copies it; a layer
// in a display pipe then shows the buffer over the whole view.
class LayerCaptureTest : public LayerScene {
protected:
    void SetUp() override {
        LayerScene::SetUp();
        ASSERT_TRUE(image("blue", solidPicture(4, 4, 0, 0, 200)));
        ASSERT_TRUE(image("green", solidPicture(4, 4, 0, 200, 0)));
    }

    // Draws the source in a size x size buffer pipe, captures it, then shows the buffer.
    void frame(int source, int grab, int shown, int size) {
        pipe({source, grab}, true, size, size);
        pipe({shown});
    }
};

TEST_F(LayerCaptureTest, BufferPipeIsCapturedAndShownInTheSameFrame) {
    ASSERT_TRUE(store.createBuffer("buf", 256, 4, GL_NEAREST, GL_CLAMP));
    const int source = layer({"blue"});
    const int grab = layer({"buf"}, {{"renderToBuffer", 1}});
    const int shown = layer({"buf"});
    frame(source, grab, shown, 256);
    EXPECT_COLOUR(at(0.5, 0.5), 0, 0, 200);
    EXPECT_COLOUR(readPixel(0, 0), 0, 0, 200);
    EXPECT_COLOUR(readPixel(799, 599), 0, 0, 200);
    // The captured texture has no alpha channel.
    GLint format = 0;
    glBindTexture(GL_TEXTURE_2D, store.findImage("buf").texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_RGB);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(LayerCaptureTest, FeedbackAddsTheOldContentsWeightedTwice) {
    ASSERT_TRUE(store.createBuffer("buf", 256, 4, GL_NEAREST, GL_CLAMP));
    const int source = layer({"blue", "green"});
    const int grab = layer({"buf"}, {{"renderToBuffer", 1}, {"feedback", 0.5f}});
    const int shown = layer({"buf"});
    frame(source, grab, shown, 256);  // the buffer starts black: nothing to add yet
    EXPECT_COLOUR(at(0.5, 0.5), 0, 0, 200);
    set(source, "show", 1);
    frame(source, grab, shown, 256);  // green + 0.5 x 0.5 x the old blue
    EXPECT_COLOUR(at(0.5, 0.5), 0, 200, 50);
    set(grab, "feedback", 0);
    frame(source, grab, shown, 256);
    EXPECT_COLOUR(at(0.5, 0.5), 0, 200, 0);
}

TEST_F(LayerCaptureTest, CapturingLayerDrawsInDisplayPipesAndOnlyCapturesInBufferPipes) {
    ASSERT_TRUE(store.createBuffer("buf", 256, 4, GL_NEAREST, GL_CLAMP));
    const int blue = layer({"blue"});
    const int green = layer({"green"});
    const int grab = layer({"buf"}, {{"renderToBuffer", 1}});
    pipe({blue, grab}, true, 256, 256);
    // In a display pipe the capturing layer just shows its buffer.
    pipe({green, grab});
    EXPECT_COLOUR(at(0.5, 0.5), 0, 0, 200);
    // In a buffer pipe it draws nothing: the green drawing stays as it is.
    pipe({green, grab}, true, 256, 256);
    EXPECT_COLOUR(readPixel(128, 128), 0, 200, 0);
    EXPECT_COLOUR(readPixel(400, 400), 0, 0, 0);
}

TEST_F(LayerCaptureTest, CaptureCopiesTheWholeBufferWhateverThePipesViewport) {
    ASSERT_TRUE(store.createBuffer("big", 512, 4, GL_NEAREST, GL_CLAMP));
    const int source = layer({"blue"});
    const int grab = layer({"big"}, {{"renderToBuffer", 1}});
    const int shown = layer({"big"});
    frame(source, grab, shown, 256);
    // The 256 drawing fills the lower-left quarter; the rest is the cleared background.
    EXPECT_COLOUR(at(0.25, 0.25), 0, 0, 200);
    EXPECT_COLOUR(at(0.75, 0.25), 0, 0, 0);
    EXPECT_COLOUR(at(0.25, 0.75), 0, 0, 0);
    EXPECT_COLOUR(at(0.75, 0.75), 0, 0, 0);
}

TEST_F(LayerCaptureTest, BufferLargerThanTheWindowTakesTheWindowAndStaysBlackBeyond) {
    ASSERT_TRUE(store.createBuffer("huge", 1024, 4, GL_NEAREST, GL_CLAMP));
    const int source = layer({"blue", "green"});
    const int grab = layer({"huge"}, {{"renderToBuffer", 1}, {"feedback", 0.5f}});
    const int shown = layer({"huge"});
    frame(source, grab, shown, 1024);
    // Texel (x, y) shows at 800/1024 x, 600/1024 y: the window's 800 x 600 pixels reach
    // 0.78 of the view across and 0.59 up.
    EXPECT_COLOUR(at(0.5, 0.5), 0, 0, 200);
    EXPECT_COLOUR(at(0.75, 0.55), 0, 0, 200);
    EXPECT_COLOUR(at(0.85, 0.3), 0, 0, 0);
    EXPECT_COLOUR(at(0.3, 0.7), 0, 0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Feedback works on the clipped copy as well.
    set(source, "show", 1);
    frame(source, grab, shown, 1024);
    EXPECT_COLOUR(at(0.5, 0.5), 0, 200, 50);
    EXPECT_COLOUR(at(0.85, 0.3), 0, 0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
