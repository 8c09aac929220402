#pragma once

#include <cstdint>
#include <vector>

#include "model3ds/Matrix4.h"
#include "model3ds/ModelFace.h"
#include "model3ds/ModelObject.h"
#include "model3ds/ModelTriangle.h"
#include "model3ds/Vector2.h"
#include "model3ds/Vector3.h"
#include "model3ds/Vector4.h"

// One triangle mesh in the form it is drawn in: contiguous per-vertex arrays that OpenGL
// vertex arrays read directly, and 16-bit corner indices.
//
// The five per-vertex arrays always have VertexCount() elements; triangles and faces always
// have TriangleCount(). Normals, tangents, binormals and triangles mean something only once
// BuildNormals and then BuildTangentSpace have run (the importer runs both after reading).
class ModelMesh : public ModelObject {
public:
    // The most vertices a mesh can have: corner indices are unsigned 16-bit.
    static constexpr int kMaxVertices = 0x10000;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(faces.size()); }
    // New elements are zero (mapping (0, 0)), positions get w = 1.
    void ResizeVertices(int count);
    void ResizeFaces(int count);
    // Room for count vertices without moving the arrays; nothing is added.
    void ReserveVertices(int count);

    // Element i of an array; i must be below its length (not checked).
    Vector4& VertexAt(int i) { return vertices[i]; }
    const Vector4& VertexAt(int i) const { return vertices[i]; }
    Vector3& NormalAt(int i) { return normals[i]; }
    const Vector3& NormalAt(int i) const { return normals[i]; }
    Vector3& BinormalAt(int i) { return binormals[i]; }
    const Vector3& BinormalAt(int i) const { return binormals[i]; }
    Vector3& TangentAt(int i) { return tangents[i]; }
    const Vector3& TangentAt(int i) const { return tangents[i]; }
    Vector2& UvAt(int i) { return uvs[i]; }
    const Vector2& UvAt(int i) const { return uvs[i]; }
    ModelTriangle& TriangleAt(int i) { return triangles[i]; }
    const ModelTriangle& TriangleAt(int i) const { return triangles[i]; }
    ModelFace& FaceAt(int i) { return faces[i]; }
    const ModelFace& FaceAt(int i) const { return faces[i]; }

    // Ignored when i is out of range.
    void SetVertex(int i, const Vector4& v);
    void SetUv(int i, const Vector2& uv);
    void SetFace(int i, const ModelFace& face);

    const Matrix4& LocalMatrix() const { return localMatrix; }
    void SetLocalMatrix(const Matrix4& m) { localMatrix = m; }

    // One id per material group, in file order; ids are positions in the importer's
    // material list. Returns the new id's index.
    int AddMaterialId(std::uint32_t id);
    int MaterialIdCount() const { return static_cast<int>(materialIds.size()); }
    // kNoMaterialId when i is out of range, which is the case for i = 0 on a mesh that has
    // no material groups: such a mesh has no material and draws untextured.
    std::uint32_t MaterialIdAt(int i) const;

    // Face normals; one vertex copy per extra smoothing group meeting at a vertex; vertex
    // normals as the normalized sum of the normals of the faces using the vertex; then
    // fills the drawn triangles. Faces with a corner not below VertexCount() are removed
    // first, so nothing is drawn from outside the arrays. A split that would need a vertex
    // beyond kMaxVertices is not made: those faces keep sharing the original vertex (their
    // shading is smoothed across the groups, their shape stays right).
    void BuildNormals();
    // Per-face tangents and binormals from the mapping coordinates, then unit vertex
    // tangents and binormals. Faces whose mapping spans no area contribute (0, 0, 0)
    // instead of infinities. Needs the vertex normals.
    void BuildTangentSpace();

    // Counts as the file stored them, taken when BuildNormals starts (before faces outside
    // the vertices are removed and before splitting); 0 until then.
    int StoredVertexCount() const { return storedVertexCount; }
    int StoredFaceCount() const { return storedFaceCount; }

private:
    void RemoveFacesOutsideVertices();
    void ComputeFaceNormals();
    void SplitBySmoothingGroup();
    void AppendVertexCopies(const std::vector<int>& sources);
    void ComputeVertexNormals();
    void ComputeFaceTangents();
    void ComputeVertexTangents();

    std::vector<Vector4> vertices;  // w is always 1
    std::vector<Vector3> normals;
    std::vector<Vector3> binormals;
    std::vector<Vector3> tangents;
    std::vector<Vector2> uvs;
    std::vector<ModelTriangle> triangles;
    std::vector<ModelFace> faces;
    Matrix4 localMatrix;  // identity unless the file gives local axes
    std::vector<std::uint32_t> materialIds;
    int storedVertexCount = 0;
    int storedFaceCount = 0;
};
