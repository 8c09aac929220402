/*
 * Turns the positions, mapping coordinates and faces of a mesh into arrays ready to draw.
 * BuildNormals drops faces with bad corners, gives each remaining face a normal, duplicates
 * vertices where smoothing values differ and only then averages normals per vertex.
 * BuildTangentSpace reads those vertex normals, so it has to run second. Both work on faces;
 * triangles is filled from it only at the end of BuildNormals, so a later change to a face does
 * not reach the drawn indices by itself.
 */
#include "model3ds/ModelMesh.h"

#include <algorithm>

#include "model3ds/SmoothingGroups.h"
#include "model3ds/VertexFaceTable.h"

void ModelMesh::ResizeVertices(int count) {
    const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
    vertices.resize(n);
    normals.resize(n);
    binormals.resize(n);
    tangents.resize(n);
    uvs.resize(n);
}

void ModelMesh::ReserveVertices(int count) {
    const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
    vertices.reserve(n);
    normals.reserve(n);
    binormals.reserve(n);
    tangents.reserve(n);
    uvs.reserve(n);
}

void ModelMesh::ResizeFaces(int count) {
    const std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
    triangles.resize(n);
    faces.resize(n);
}

void ModelMesh::SetVertex(int i, const Vector4& v) {
    if (i >= 0 && i < VertexCount()) vertices[i] = v;
}

// The test against VertexCount() covers uvs too, because ResizeVertices keeps the five arrays
// equally long.
void ModelMesh::SetUv(int i, const Vector2& uv) {
    if (i >= 0 && i < VertexCount()) uvs[i] = uv;
}

void ModelMesh::SetFace(int i, const ModelFace& face) {
    if (i >= 0 && i < TriangleCount()) faces[i] = face;
}

int ModelMesh::AddMaterialId(std::uint32_t id) {
    materialIds.push_back(id);
    return MaterialIdCount() - 1;
}

std::uint32_t ModelMesh::MaterialIdAt(int i) const {
    return i >= 0 && i < MaterialIdCount() ? materialIds[i] : kNoMaterialId;
}

void ModelMesh::BuildNormals() {
    // A second run would count the copies made by the first one as stored vertices.
    storedVertexCount = VertexCount();
    storedFaceCount = TriangleCount();
    RemoveFacesOutsideVertices();
    ComputeFaceNormals();
    SplitBySmoothingGroup();
    ComputeVertexNormals();
    // Copied last, because splitting rewrites face corners; triangles filled earlier would still
    // name the shared vertices.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        triangles[i] = {faces[i].a, faces[i].b, faces[i].c};
    }
}

void ModelMesh::BuildTangentSpace() {
    RemoveFacesOutsideVertices();
    ComputeFaceTangents();
    ComputeVertexTangents();
}

void ModelMesh::RemoveFacesOutsideVertices() {
    const int n = VertexCount();
    std::size_t kept = 0;
    for (const ModelFace& f : faces) {
        // Compacts in place and keeps the order: kept never passes the face being read, so no
        // unread face is overwritten.
        if (f.a < n && f.b < n && f.c < n) faces[kept++] = f;
    }
    ResizeFaces(static_cast<int>(kept));
}

void ModelMesh::ComputeFaceNormals() {
    for (ModelFace& f : faces) {
        const Vector3 a = Xyz(vertices[f.a]);
        const Vector3 b = Xyz(vertices[f.b]);
        const Vector3 c = Xyz(vertices[f.c]);
        // For a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) this is (1, -1, 0) x (1, 0, 0) = (0, 0,
        // 1): the normal points to the side from which the corners run counter-clockwise. A face
        // without area gets a zero normal.
        f.normal = Normalize(Cross(b - c, b - a));
    }
}

// Every vertex shared by faces of different smoothing values gets one copy per extra
// value, appended behind all vertices in the order of the vertex they copy; the faces of
// that value then use the copy. Copies are not examined again. The copies are numbered
// first and appended together, so the arrays grow once.
void ModelMesh::SplitBySmoothingGroup() {
    // With 8 vertices, if vertex 3 is the first to be split and its faces have values 1, 2, 1,
    // their groups are 0, 1, 0: groupVertex becomes {3, 8} and the second face's corner changes
    // from 3 to 8.
    const int originalCount = VertexCount();
    VertexFaceTable table;
    table.Build(faces, originalCount);
    SmoothingGroups groups;
    std::vector<std::uint32_t> values;
    std::vector<int> groupVertex;
    std::vector<int> copySources;
    for (int v = 0; v < originalCount; ++v) {
        const int first = table.FirstEntry(v);
        const int count = table.EntryCount(v);
        if (count == 0) continue;
        values.resize(count);
        for (int e = 0; e < count; ++e) values[e] = faces[table.FaceOf(first + e)].smoothingGroup;
        const int groupCount = groups.Assign(values);
        if (groupCount < 2) continue;
        // Group 0 keeps the vertex itself, and groups that find no room below the limit stay on it
        // too.
        groupVertex.assign(groupCount, v);
        for (int g = 1; g < groupCount; ++g) {
            const int w = originalCount + static_cast<int>(copySources.size());
            if (w >= kMaxVertices) break;
            groupVertex[g] = w;
            copySources.push_back(v);
        }
        for (int e = 0; e < count; ++e) {
            const std::uint16_t w = static_cast<std::uint16_t>(groupVertex[groups.GroupOf(e)]);
            ModelFace& f = faces[table.FaceOf(first + e)];
            // A face naming v at two corners is listed twice; the first entry moves both and the
            // second changes nothing. New indices start at originalCount, so they cannot match a
            // later v.
            if (f.a == v) f.a = w;
            if (f.b == v) f.b = w;
            if (f.c == v) f.c = w;
        }
    }
    AppendVertexCopies(copySources);
}

void ModelMesh::AppendVertexCopies(const std::vector<int>& sources) {
    const int first = VertexCount();
    ResizeVertices(first + static_cast<int>(sources.size()));
    for (std::size_t k = 0; k < sources.size(); ++k) {
        const int v = sources[k];
        const std::size_t w = first + k;
        vertices[w] = vertices[v];
        normals[w] = normals[v];
        binormals[w] = binormals[v];
        tangents[w] = tangents[v];
        uvs[w] = uvs[v];
    }
}

// Adding each face to its corners in face order sums, per vertex, exactly the faces of its
// face list in list order, without building the list.
void ModelMesh::ComputeVertexNormals() {
    std::fill(normals.begin(), normals.end(), Vector3{});
    for (const ModelFace& f : faces) {
        normals[f.a] = normals[f.a] + f.normal;
        normals[f.b] = normals[f.b] + f.normal;
        normals[f.c] = normals[f.c] + f.normal;
    }
    for (Vector3& n : normals) {
        // A vertex that no face uses, or whose face normals cancel exactly, ends with (0, 0, 0).
        n = Normalize(n);
        if (!IsFinite(n)) n = Vector3{};
    }
}

void ModelMesh::ComputeFaceTangents() {
    for (ModelFace& f : faces) {
        const Vector4& pa = vertices[f.a];
        const Vector2& ta = uvs[f.a];
        const Vector4& pb = vertices[f.b];
        const Vector2& tb = uvs[f.b];
        const Vector4& pc = vertices[f.c];
        const Vector2& tc = uvs[f.c];
        const float du1 = tb.u - ta.u;
        const float dv1 = tb.v - ta.v;
        const float du2 = tc.u - ta.u;
        const float dv2 = tc.v - ta.v;
        const Vector3 e1p = Xyz(pb) - Xyz(pa);
        const Vector3 e2p = Xyz(pc) - Xyz(pa);
        // For each axis k, q = (pb.k - pa.k, du1, dv1) x (pc.k - pa.k, du2, dv2).
        const float qx = du1 * dv2 - dv1 * du2;
        const Vector3 qy = {dv1 * e2p.x - e1p.x * dv2, dv1 * e2p.y - e1p.y * dv2,
                            dv1 * e2p.z - e1p.z * dv2};
        const Vector3 qz = {e1p.x * du2 - du1 * e2p.x, e1p.y * du2 - du1 * e2p.y,
                            e1p.z * du2 - du1 * e2p.z};
        f.tangent = Vector3{};
        f.binormal = Vector3{};
        // A mapping that spans no area has no direction of u or v across the face.
        if (qx == 0.0f) continue;
        // The position change per unit of u; the binormal is the same per unit of v. Edges (2, 0,
        // 0) with mapping step (1, 0) and (0, 3, 0) with step (0, 1) give qx = 1, tangent (2, 0,
        // 0) and binormal (0, 3, 0).
        const Vector3 tangent = {-qy.x / qx, -qy.y / qx, -qy.z / qx};
        const Vector3 binormal = {-qz.x / qx, -qz.y / qx, -qz.z / qx};
        if (!IsFinite(tangent) || !IsFinite(binormal)) continue;
        f.tangent = tangent;
        f.binormal = binormal;
    }
}

void ModelMesh::ComputeVertexTangents() {
    std::fill(tangents.begin(), tangents.end(), Vector3{});
    for (const ModelFace& f : faces) {
        // Face tangents are not unit length, so a face that stretches its mapping over more space
        // weighs more in the sum.
        tangents[f.a] = tangents[f.a] + f.tangent;
        tangents[f.b] = tangents[f.b] + f.tangent;
        tangents[f.c] = tangents[f.c] + f.tangent;
    }
    for (std::size_t v = 0; v < tangents.size(); ++v) {
        const Vector3 t = Normalize(tangents[v]);
        tangents[v] = IsFinite(t) ? t : Vector3{};
        // Derived from the vertex tangent and normal, not from the face binormals; zero when
        // either is zero or both are parallel.
        const Vector3 b = Normalize(Cross(tangents[v], normals[v]));
        binormals[v] = IsFinite(b) ? b : Vector3{};
    }
}
