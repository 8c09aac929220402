/*
 * Checks the vector helpers, the name a model object carries and the storage of a mesh, all in
 * memory with no model file. Each test builds its own values, so none depends on another having
 * run. Exact comparison is used where the float arithmetic has no rounding, and a tolerance where
 * a root or a division may round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "model3ds/Matrix4.h"
#include "model3ds/ModelCamera.h"
#include "model3ds/ModelMesh.h"
#include "model3ds/Vector3.h"

TEST(Vector3, CrossFollowsTheRightHandRule) {
    const Vector3 z = Cross({1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_EQ(z.y, 0.0f);
    EXPECT_EQ(z.z, 1.0f);
    const Vector3 d = Vector3{5, 7, 9} - Vector3{1, 2, 3};
    EXPECT_EQ(d.x, 4.0f);
    EXPECT_EQ(d.y, 5.0f);
    EXPECT_EQ(d.z, 6.0f);
    EXPECT_FLOAT_EQ(Length({3, 4, 12}), 13.0f);
}

TEST(Vector3, NormalizeKeepsZeroAndScalesEverythingElseToUnitLength) {
    const Vector3 zero = Normalize({0, 0, 0});
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    EXPECT_EQ(zero.z, 0.0f);
    // The second vector is twice the first, so each component cancels exactly (2 x 6 - 3 x 4 = 0)
    // and the result must stay zero, not become NaN from 0 / 0.
    const Vector3 parallel = Normalize(Cross({1, 2, 3}, {2, 4, 6}));
    EXPECT_EQ(Length(parallel), 0.0f);
    // Short enough that the squared length underflows a float, long enough to overflow it.
    for (const Vector3& v : {Vector3{1e-30f, 0, 0}, Vector3{0, -3e-25f, 4e-25f},
                             Vector3{1e-44f, 1e-44f, 0}, Vector3{3e30f, 4e30f, 0}}) {
        // Squaring 3e-25 gives 9e-50, below the smallest float, and squaring 3e30 gives 9e60,
        // above the largest. A plain root of the squared sum would therefore yield 0 or infinity
        // here.
        EXPECT_NEAR(Length(Normalize(v)), 1.0f, 1e-6f) << v.x << " " << v.y << " " << v.z;
    }
    const Vector3 n = Normalize({0, -3, 4});
    EXPECT_FLOAT_EQ(n.y, -0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
}

TEST(ModelObject, StartsUnnamedAndKeepsTheNameItIsGiven) {
    ModelCamera camera;
    EXPECT_EQ(camera.Name(), "");
    camera.SetName("Camera01");
    EXPECT_EQ(camera.Name(), "Camera01");
    ModelCamera copy = camera;
    EXPECT_EQ(copy.Name(), "Camera01");
}

TEST(ModelMesh, ArraysAreContiguousAndPackedForVertexArrays) {
    static_assert(std::is_standard_layout<Vector4>::value, "plain record");
    ModelMesh mesh;
    mesh.ResizeVertices(3);
    mesh.ResizeFaces(2);
    // Measured in bytes across two elements: 2 x 4 floats x 4 bytes = 32. Any padding or extra
    // field in the record would widen the stride.
    EXPECT_EQ(reinterpret_cast<const char*>(&mesh.VertexAt(2)) -
                  reinterpret_cast<const char*>(&mesh.VertexAt(0)),
              32);
    EXPECT_EQ(reinterpret_cast<const char*>(&mesh.NormalAt(2)) -
                  reinterpret_cast<const char*>(&mesh.NormalAt(0)),
              24);
    EXPECT_EQ(
        reinterpret_cast<const char*>(&mesh.UvAt(2)) - reinterpret_cast<const char*>(&mesh.UvAt(0)),
        16);
    // Three 16-bit indices make 6 bytes, so the triangles can be read as one unbroken index list.
    EXPECT_EQ(reinterpret_cast<const char*>(&mesh.TriangleAt(1).a) -
                  reinterpret_cast<const char*>(&mesh.TriangleAt(0).a),
              6);
    // No vertex was set, so resizing alone has to supply w = 1.
    EXPECT_EQ(mesh.VertexAt(1).w, 1.0f);
    const Matrix4 identity;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mesh.LocalMatrix().m[i], identity.m[i]);
    // The loop only shows that the two matrices agree; the diagonal sum also rules out both being
    // all zero.
    EXPECT_EQ(identity.m[0] + identity.m[5] + identity.m[10] + identity.m[15], 4.0f);
}

TEST(ModelMesh, SettersIgnoreIndicesOutsideTheArrays) {
    ModelMesh mesh;
    mesh.ResizeVertices(1);
    mesh.ResizeFaces(1);
    // With one vertex, index 1 is the first one past the end. Such a call must neither write nor
    // grow the array.
    mesh.SetVertex(1, {9, 9, 9, 1});
    mesh.SetVertex(-1, {9, 9, 9, 1});
    mesh.SetUv(5, {1, 1});
    ModelFace face;
    face.a = 3;
    mesh.SetFace(1, face);
    EXPECT_EQ(mesh.VertexCount(), 1);
    EXPECT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.FaceAt(0).a, 0);
    // The return value is the position of the new entry, not the id: id 4 lands at 0 and id 2 at
    // 1.
    EXPECT_EQ(mesh.AddMaterialId(4), 0);
    EXPECT_EQ(mesh.AddMaterialId(2), 1);
    EXPECT_EQ(mesh.MaterialIdAt(1), 2u);
    EXPECT_EQ(mesh.MaterialIdAt(2), kNoMaterialId);
}
