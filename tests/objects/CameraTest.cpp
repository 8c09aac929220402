/*
 * Tests the camera object through the matrices it leaves in OpenGL and through pixels of a square
 * drawn after it. The fixture creates a camera as object 0 with its default parameters, and each
 * test changes a few of them before rendering. Rendering the camera sets the view for later
 * drawing, so the order of render and draw calls is part of what is tested.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "objects/Camera.h"
#include "objects/Layer.h"
#include "tests/objects/LayerScene.h"

namespace {

class CameraTest : public LayerScene {
protected:
    void SetUp() override {
        LayerScene::SetUp();
        ASSERT_TRUE(factory.create("eye", "camera", 0, nullptr));
        const ParameterList list = factory.parameters("eye");
        // Writes each listed default through setParameter, the same route the tests use for their
        // changes, so every test starts from a known camera.
        for (int i = 0; i < list.count; ++i) factory.setParameter(0, i, list.values[i]);
    }

    // A white square of side 2 around the origin in the plane z = 0.
    static void unitSquare() {
        // Runs after the camera has rendered, so the tests rely on this reset leaving the camera's
        // matrices alone.
        GlWindow::resetObjectState();
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, 0);
        glVertex3f(1, -1, 0);
        glVertex3f(1, 1, 0);
        glVertex3f(-1, 1, 0);
        glEnd();
    }
};

// Taking the array by reference fixes its size at 16 at compile time. Elements are in OpenGL's
// column order, so 12 to 14 hold the translation.
void expectMatrix(GLenum which, const float (&expected)[16]) {
    GLfloat m[16];
    glGetFloatv(which, m);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-4f) << "element " << i;
}

TEST_F(CameraTest, DefaultsLookFromOneUnitOnZAtASixtyDegreeFourByThreeView) {
    GlWindow::resetObjectState();
    factory.render(0, false);
    // Cotangent of half the 60 degree angle, about 1.732; divided by the 4/3 aspect it gives 1.299
    // for element 0.
    const double f = 1.0 / std::tan(30.0 * M_PI / 180.0);
    const double n = 0.1f, far = 5000.0;
    const float projection[16] = {static_cast<float>(f / (4.0 / 3.0)),
                                  0,
                                  0,
                                  0,
                                  0,
                                  static_cast<float>(f),
                                  0,
                                  0,
                                  0,
                                  0,
                                  static_cast<float>((far + n) / (n - far)),
                                  -1,
                                  0,
                                  0,
                                  static_cast<float>(2 * far * n / (n - far)),
                                  0};
    // An eye at z = 1 looking down -z needs no rotation, only a shift of the world by -1 along z.
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1, 1};
    expectMatrix(GL_PROJECTION_MATRIX, projection);
    expectMatrix(GL_MODELVIEW_MATRIX, view);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Objects drawn next apply their transforms to the selected matrix, which must not be the
    // projection.
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(CameraTest, IndexesBeyondThirteenChangeNothing) {
    // Valid indexes run from 0 to 12, so these are the neighbours on both sides.
    for (int index : {-1, 13, 14}) factory.setParameter(0, index, 99.0f);
    GlWindow::resetObjectState();
    factory.render(0, false);
    const float view[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -1, 1};
    expectMatrix(GL_MODELVIEW_MATRIX, view);
}

TEST_F(CameraTest, ObjectsDrawnAfterItSeeThroughItWithItsOwnAspect) {
    factory.setParameter(0, 2, 5.0f);  // pos.z
    GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
    GlWindow::resetObjectState();
    factory.render(0, false);
    unitSquare();
    // From 5 units away the square spans tan-1(0.2) each side: 0.346 of the half-height,
    // and 0.346 / (4/3) = 0.26 of the half-width.
    EXPECT_COLOUR(at(0.5, 0.5 + 0.16), 255, 255, 255);
    // Halved to fractions of the whole view, the edges lie 0.173 above and 0.13 beside the centre,
    // so each pair of samples straddles one edge.
    EXPECT_COLOUR(at(0.5, 0.5 + 0.19), 0, 0, 0);
    EXPECT_COLOUR(at(0.5 + 0.12, 0.5), 255, 255, 255);
    EXPECT_COLOUR(at(0.5 + 0.14, 0.5), 0, 0, 0);

    // In a square buffer viewport the aspect is still the parameter's 4/3.
    GlWindow::beginPipe(256, 256);
    // Half the viewport is 128 pixels, which puts the edges 0.26 x 128 = 33 pixels across and
    // 0.346 x 128 = 44 up. Had the aspect come from the square viewport, the pixel 36 across would
    // be white.
    GlWindow::resetObjectState();
    factory.render(0, true);
    unitSquare();
    EXPECT_COLOUR(readPixel(128 + 31, 128), 255, 255, 255);
    EXPECT_COLOUR(readPixel(128 + 36, 128), 0, 0, 0);
    EXPECT_COLOUR(readPixel(128, 128 + 42), 255, 255, 255);
    EXPECT_COLOUR(readPixel(128, 128 + 47), 0, 0, 0);
}

TEST_F(CameraTest, ASecondCameraReplacesTheViewForWhatFollowsIt) {
    ASSERT_TRUE(factory.create("side", "camera", 0, nullptr));
    const ParameterList list = factory.parameters("side");
    for (int i = 0; i < list.count; ++i) factory.setParameter(1, i, list.values[i]);
    factory.setParameter(0, 2, 5.0f);  // the first looks at the origin from z 5
    factory.setParameter(1, 0, 3.0f);  // the second from (3, 0, 5) at (3, 0, 0)
    factory.setParameter(1, 2, 5.0f);
    factory.setParameter(1, 3, 3.0f);
    GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
    GlWindow::resetObjectState();
    // Both cameras render in the same pipe without clearing between them, so the second must
    // replace the first one's matrices rather than multiply onto them.
    factory.render(0, false);
    unitSquare();  // in the centre
    GlWindow::resetObjectState();
    factory.render(1, false);
    unitSquare();  // three units left of the second camera's centre
    // 3 / 2.887 = 1.039 half-heights, / (4/3) = 0.779 half-widths, / 2 = 0.39 of the view. The
    // second square then ends near 0.24 and the first begins at 0.37, so the midpoint at 0.305
    // falls in the black gap.
    const double shift = 3.0 / (5.0 * std::tan(M_PI / 6.0)) / (4.0 / 3.0) / 2.0;
    EXPECT_COLOUR(at(0.5, 0.5), 255, 255, 255);
    EXPECT_COLOUR(at(0.5 - shift, 0.5), 255, 255, 255);
    EXPECT_COLOUR(at(0.5 - shift / 2, 0.5), 0, 0, 0);
}

TEST_F(CameraTest, LayersDrawnAfterItAreNotAffected) {
    ASSERT_TRUE(image("red", solidPicture(4, 4, 255, 0, 0)));
    const int back = layer({"red"});
    factory.setParameter(0, 2, 50.0f);
    factory.setParameter(0, 9, 10.0f);
    // The camera renders first; the layer must still reach both opposite corners of the window, as
    // it would without a camera.
    pipe({0, back});
    EXPECT_COLOUR(readPixel(0, 0), 255, 0, 0);
    EXPECT_COLOUR(readPixel(799, 599), 255, 0, 0);
}

}  // namespace
