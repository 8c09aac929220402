#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tests/objects/MeshObjectScene.h"

namespace {

class MeshObjectDrawTest : public MeshObjectScene {};

// Pixels per unit at distance 1 for a 60 degree view 600 pixels high; with aspect 4/3 on
// an 800 x 600 view the same holds across.
const double kFocal = 300.0 / std::tan(30.0 * 3.14159265358979 / 180.0);

// Window column or row of a point at offset and distance from a camera on the z axis.
int project(double centre, double offset, double distance) {
    return static_cast<int>(std::lround(centre + offset / distance * kFocal));
}
int columnOf(double x, double distance) {
    return project(400, x, distance);
}
int rowOf(double y, double distance) {
    return project(300, y, distance);
}

// Lit colour of the default material facing the light at angle a: global ambient
// 0.2 x 0.2 plus diffuse 0.8 x cos a; specular is black in the default material.
int litGrey(double degrees) {
    return static_cast<int>(255.0 * (0.04 + 0.8 * std::cos(degrees * 3.14159265358979 / 180.0)));
}

TestModel greyCube() {
    TestModel model;
    model.meshes.push_back(cubeMesh("cube", 0.5f, ""));
    return model;
}

void expectSpan(const Span& seen, int first, int last, const char* what) {
    EXPECT_NEAR(seen.first, first, 2) << what;
    EXPECT_NEAR(seen.last, last, 2) << what;
}

TEST_F(MeshObjectDrawTest, DrawsTheFrontFaceLitInTheCentre) {
    const int eye = camera();
    const int cube = mesh(greyCube());
    pipe({eye, cube});
    const int g = litGrey(0);
    EXPECT_MESH_COLOUR(readPixel(400, 300), g, g, g);
    EXPECT_MESH_COLOUR(readPixel(50, 50), 0, 0, 0);
    // The front face at z = 0.5 is the whole outline, 4.5 units from the camera.
    expectSpan(litRow(300), columnOf(-0.5, 4.5), columnOf(0.5, 4.5) - 1, "row");
    expectSpan(litColumn(400), rowOf(-0.5, 4.5), rowOf(0.5, 4.5) - 1, "column");
}

// Turning the cube by 45 degrees shows two faces, each at 45 degrees to the light, which
// stays fixed in the world; object and mesh angles add up.
TEST_F(MeshObjectDrawTest, RotateYTurnsTheModelUnderAFixedLight) {
    const std::vector<std::pair<std::string, Values>> cases = {
        {"object 45", {{"rotate.y", 45}}},
        {"mesh 45", {{"meshes.0.rotate.y", 45}}},
        {"object 30 + mesh 15", {{"rotate.y", 30}, {"meshes.0.rotate.y", 15}}},
        {"object 90 + mesh -45", {{"rotate.y", 90}, {"meshes.0.rotate.y", -45}}},
    };
    for (const auto& [what, values] : cases) {
        SCOPED_TRACE(what);
        const int eye = camera();
        const int cube = mesh(greyCube(), values);
        pipe({eye, cube});
        const int g = litGrey(45);
        EXPECT_MESH_COLOUR(readPixel(370, 300), g, g, g);
        EXPECT_MESH_COLOUR(readPixel(430, 300), g, g, g);
        // The side edges, half a diagonal out, lie at z = 0, 5 units away.
        const double half = std::sqrt(0.5);
        expectSpan(litRow(300), columnOf(-half, 5), columnOf(half, 5) - 1, what.c_str());
    }
    // A quarter turn shows a face straight on again: the light did not turn with it.
    const int eye = camera();
    const int cube = mesh(greyCube(), {{"rotate.y", 90}});
    pipe({eye, cube});
    const int g = litGrey(0);
    EXPECT_MESH_COLOUR(readPixel(400, 300), g, g, g);
}

using Point = std::array<double, 3>;

// The point turned by degrees about one axis (0 x, 1 y, 2 z), counter-clockwise seen from
// the axis's positive end, as glRotatef turns.
Point turned(const Point& p, int axis, double degrees) {
    const double a = degrees * 3.14159265358979 / 180.0;
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    Point q = p;
    q[u] = p[u] * std::cos(a) - p[v] * std::sin(a);
    q[v] = p[u] * std::sin(a) + p[v] * std::cos(a);
    return q;
}

// The window pixel a point of the world shows at, for the camera at (0, 0, 5).
Rgb pixelAt(const Point& p) {
    return readPixel(columnOf(p[0], 5 - p[2]), rowOf(p[1], 5 - p[2]));
}

// A small cube centred on a point off the origin shows where the turns take that point:
// about z first, then y, then x. Every other order of the same turns would put it
// somewhere else, and nothing is drawn there.
TEST_F(MeshObjectDrawTest, TurnsAboutZThenYThenX) {
    struct Case {
        const char* what;
        Values values;
        Point angles;  // degrees about x, y and z, as the values sum them
        Point marker;
        Point lands;
    };
    const Case cases[] = {
        {"z 90, x 90", {{"rotate.z", 90}, {"rotate.x", 90}}, {90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
        {"object z 90, mesh x 90",
         {{"rotate.z", 90}, {"meshes.0.rotate.x", 90}},
         {90, 0, 90},
         {1, 0, 0},
         {0, 0, 1}},
        {"x, y and z 90",
         {{"rotate.x", 90}, {"rotate.y", 90}, {"rotate.z", 90}},
         {90, 90, 90},
         {1, 0.5, 0},
         {0, -0.5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestModel model;
        model.meshes.push_back(cubeMesh("marker", 0.15f, ""));
        for (auto& v : model.meshes[0].vertices) {
            for (int k = 0; k < 3; ++k) v[k] += static_cast<float>(c.marker[k]);
        }
        const int eye = camera();
        const int marker = mesh(model, c.values);
        pipe({eye, marker});
        EXPECT_TRUE(lit(pixelAt(c.lands))) << "nothing drawn where z, y, x turns put it";
        int axes[3] = {0, 1, 2};
        do {
            Point elsewhere = c.marker;
            for (int k = 2; k >= 0; --k) elsewhere = turned(elsewhere, axes[k], c.angles[axes[k]]);
            const double apart = std::hypot(elsewhere[0] - c.lands[0], elsewhere[1] - c.lands[1],
                                            elsewhere[2] - c.lands[2]);
            if (apart < 0.4) continue;
            EXPECT_FALSE(lit(pixelAt(elsewhere))) << "drawn where turns about "
                                                  << "xyz"[axes[2]] << ", "
                                                  << "xyz"[axes[1]] << ", "
                                                  << "xyz"[axes[0]] << " put it";
        } while (std::next_permutation(axes, axes + 3));
    }
}

// pos.x 0.5 puts the left face in the camera's line of sight, so the outline's left edge
// stays in the middle and its right edge and height show the size and the distance.
TEST_F(MeshObjectDrawTest, ScaleMultipliesSizeAndTranslation) {
    struct Case {
        const char* what;
        Values values;
        double right;  // x of the right edge
        double top;    // y of the top edge
        double front;  // z of the front face
    };
    const Case cases[] = {
        {"scale 1", {{"pos.x", 0.5f}}, 1.0, 0.5, 0.5},
        {"scale 2", {{"pos.x", 0.5f}, {"scale", 2}}, 2.0, 1.0, 1.0},
        {"mesh scale 2", {{"pos.x", 0.5f}, {"meshes.0.scale", 2}}, 2.0, 1.0, 1.0},
        {"scale.x 2", {{"pos.x", 0.5f}, {"scale.x", 2}}, 2.0, 0.5, 0.5},
        {"scale 2 x mesh pos", {{"meshes.0.pos.x", 0.5f}, {"scale", 2}}, 2.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int eye = camera();
        const int cube = mesh(greyCube(), c.values);
        pipe({eye, cube});
        const double distance = 5.0 - c.front;
        expectSpan(litRow(300), 400, columnOf(c.right, distance) - 1, "row");
        const int middle = columnOf(c.right / 2, distance);
        expectSpan(litColumn(middle), rowOf(-c.top, distance), rowOf(c.top, distance) - 1,
                   "column");
    }
}

// Red with a green centre (texels 3 and 4 of 8 each way), so the centre of the front
// face is green and a point a quarter across it red when the face is mapped over the
// whole picture, while sphere mapping looks at the picture's centre only.
Picture greenCentre() {
    Picture picture = solidPicture(8, 8, 255, 0, 0);
    for (int y = 3; y <= 4; ++y) {
        for (int x = 3; x <= 4; ++x) picture.set(x, y, 0, 255, 0);
    }
    return picture;
}

TEST_F(MeshObjectDrawTest, TexturedUntexturedAndSphereMappedLookDifferent) {
    ASSERT_TRUE(image("centre.png", greenCentre()));
    TestModel model;
    model.materials.push_back({"paint", "centre.png"});
    model.meshes.push_back(cubeMesh("cube", 0.5f, "paint"));
    const int g = litGrey(0);
    const int quarter = columnOf(-0.25, 4.5);
    struct Case {
        const char* what;
        Values values;
        Rgb centre;
        Rgb aside;
    };
    const Case cases[] = {
        {"textured", {}, {0, g, 0}, {g, 0, 0}},
        {"untextured", {{"materials.0.textured", 0}}, {g, g, g}, {g, g, g}},
        {"sphere-mapped", {{"materials.0.sphereMap", 1}}, {0, g, 0}, {0, g, 0}},
        {"sphere map without texture",
         {{"materials.0.sphereMap", 1}, {"materials.0.textured", 0}},
         {g, g, g},
         {g, g, g}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int eye = camera();
        const int cube = mesh(model, c.values);
        pipe({eye, cube});
        EXPECT_MESH_COLOUR(readPixel(400, 300), c.centre.r, c.centre.g, c.centre.b);
        EXPECT_MESH_COLOUR(readPixel(quarter, 300), c.aside.r, c.aside.g, c.aside.b);
    }
}

// Three cubes side by side: without a material group, with a group naming a material
// the file lacks, and with the red material; above them one whose material has no
// texture map. Only the red one is textured, and the model loads without a line.
TEST_F(MeshObjectDrawTest, MeshesWithoutAKnownMaterialDrawUntextured) {
    ASSERT_TRUE(image("red.png", solidPicture(4, 4, 255, 0, 0)));
    TestModel model;
    model.materials.push_back({"red", "red.png"});
    model.materials.push_back({"bare", ""});
    model.meshes.push_back(cubeMesh("plain", 0.5f, ""));
    model.meshes.push_back(cubeMesh("stray", 0.5f, "nosuch"));
    model.meshes.push_back(cubeMesh("red", 0.5f, "red"));
    model.meshes.push_back(cubeMesh("bare", 0.5f, "bare"));
    const int eye = camera();
    testing::internal::CaptureStderr();
    const int cubes = mesh(
        model, {{"meshes.0.pos.x", -1.2f}, {"meshes.2.pos.x", 1.2f}, {"meshes.3.pos.y", 1.2f}});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    pipe({eye, cubes});
    const int g = litGrey(0);
    EXPECT_MESH_COLOUR(readPixel(columnOf(-1.2, 4.5), 300), g, g, g);
    EXPECT_MESH_COLOUR(readPixel(400, 300), g, g, g);
    EXPECT_MESH_COLOUR(readPixel(columnOf(1.2, 4.5), 300), g, 0, 0);
    EXPECT_MESH_COLOUR(readPixel(400, rowOf(1.2, 4.5)), g, g, g);
}

// Two cubes, each with its own material: a material's flags reach only the meshes that
// use it, and a mesh's transform moves only that mesh.
TEST_F(MeshObjectDrawTest, MaterialFlagsAndMeshTransformsReachOnlyTheirOwn) {
    ASSERT_TRUE(image("red.png", solidPicture(4, 4, 255, 0, 0)));
    ASSERT_TRUE(image("blue.png", solidPicture(4, 4, 0, 0, 255)));
    TestModel model;
    model.materials.push_back({"red", "red.png"});
    model.materials.push_back({"blue", "blue.png"});
    model.meshes.push_back(cubeMesh("left", 0.5f, "red"));
    model.meshes.push_back(cubeMesh("right", 0.5f, "blue"));
    const int g = litGrey(0);
    const int left = columnOf(-1.2, 4.5);
    const int right = columnOf(1.2, 4.5);
    struct Case {
        const char* what;
        Values values;
        Rgb atLeft;
        Rgb atRight;
    };
    const Case cases[] = {
        {"both textured", {}, {g, 0, 0}, {0, 0, g}},
        {"second untextured", {{"materials.1.textured", 0}}, {g, 0, 0}, {g, g, g}},
        {"first untextured", {{"materials.0.textured", 0}}, {g, g, g}, {0, 0, g}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Values values = {{"meshes.0.pos.x", -1.2f}, {"meshes.1.pos.x", 1.2f}};
        values.insert(values.end(), c.values.begin(), c.values.end());
        const int eye = camera();
        const int cubes = mesh(model, values);
        pipe({eye, cubes});
        EXPECT_MESH_COLOUR(readPixel(left, 300), c.atLeft.r, c.atLeft.g, c.atLeft.b);
        EXPECT_MESH_COLOUR(readPixel(right, 300), c.atRight.r, c.atRight.g, c.atRight.b);
        EXPECT_MESH_COLOUR(readPixel(400, 300), 0, 0, 0);
    }
}

// A camera acts on what is drawn after it in the pipe; one drawn after the mesh leaves
// the mesh in the start-up view, frame after frame.
TEST_F(MeshObjectDrawTest, ACameraAfterTheMeshDoesNotMoveIt) {
    const int cube = mesh(greyCube(), {{"pos.z", -10}});
    const int eye = camera({{"pos.x", 3}});
    pipe({cube});
    const Span alone = litRow(300);
    expectSpan(alone, columnOf(-0.5, 9.5), columnOf(0.5, 9.5) - 1, "alone");
    for (int frame = 0; frame < 2; ++frame) {
        pipe({cube, eye});
        expectSpan(litRow(300), alone.first, alone.last, "camera after");
    }
    pipe({eye, cube});
    EXPECT_GT(std::abs(litRow(300).first - alone.first), 20) << "camera before moves it";
}

// The light shines along +z of the world: its direction goes through the camera's view,
// not through the model's transforms, even for a model with no meshes at all. The
// matrices are left as they were found.
TEST_F(MeshObjectDrawTest, SetsUpLightZeroInTheWorldAndKeepsTheMatrices) {
    const int eye = camera({{"pos.x", 5}, {"pos.z", 0}});
    const int empty = mesh(TestModel{}, {{"rotate.y", 30}});
    const int cube = mesh(greyCube(), {{"rotate.x", 20}, {"scale", 3}, {"pos.y", 1}});
    for (int model : {empty, cube}) {
        SCOPED_TRACE(model == empty ? "no meshes" : "cube");
        GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
        GlWindow::resetObjectState();
        factory.render(eye, false);
        GLfloat before[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        GlWindow::resetObjectState();
        factory.render(model, false);
        GLfloat after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(after[i], before[i]) << i;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        // Seen from +x, the world's +z points to the camera's left.
        const float direction[4] = {-1, 0, 0, 0};
        const float diffuse[4] = {1, 1, 1, 1};
        const float specular[4] = {0.6f, 0.6f, 0.6f, 1};
        GLfloat value[4];
        glGetLightfv(GL_LIGHT0, GL_POSITION, value);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(value[k], direction[k], 1e-5) << k;
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, value);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(value[k], diffuse[k]) << k;
        glGetLightfv(GL_LIGHT0, GL_SPECULAR, value);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(value[k], specular[k]) << k;
    }
    EXPECT_EQ(factory.parameters("object1").count, 13);  // the object's groups and its pivot
}

}  // namespace
