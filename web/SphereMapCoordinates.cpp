#include "platform/SphereMapCoordinates.h"

#include <GL/gl.h>

#include <cmath>

#include "model3ds/ModelMesh.h"

namespace {

// The normal matrix: the inverse transpose of the modelview's upper 3 x 3, as cofactors
// over the determinant. Only the direction matters (normals are normalised after), but
// the determinant's sign does: a mirroring matrix turns normals around.
void normalMatrix(const GLfloat* m, float n[9]) {
    // m is column-major: element (row r, column c) is m[c * 4 + r].
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    const float cofactors[9] = {e * i - f * h, f * g - d * i, d * h - e * g,
                                c * h - b * i, a * i - c * g, b * g - a * h,
                                b * f - c * e, c * d - a * f, a * e - b * d};
    const float det = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    const float scale = det < 0.0f ? -1.0f : 1.0f;
    // Row r of the inverse transpose is row r of the cofactor matrix.
    for (int k = 0; k < 9; ++k) n[k] = cofactors[k] * scale;
}

void normalise(float v[3]) {
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f) return;
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

}  // namespace

void SphereMapCoordinates::reserve(int vertexCount) {
    if (vertexCount > static_cast<int>(generated.size())) generated.resize(vertexCount);
}

const Vector2* SphereMapCoordinates::texCoords(const ModelMesh& mesh, bool sphereMapped) {
    if (!sphereMapped) return &mesh.UvAt(0);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    float n[9];
    normalMatrix(m, n);
    for (int k = 0; k < mesh.VertexCount(); ++k) {
        const Vector4& p = mesh.VertexAt(k);
        const Vector3& q = mesh.NormalAt(k);
        // u: from the eye to the vertex, in eye space.
        float u[3] = {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12] * p.w,
                      m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13] * p.w,
                      m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14] * p.w};
        normalise(u);
        float e[3] = {n[0] * q.x + n[1] * q.y + n[2] * q.z, n[3] * q.x + n[4] * q.y + n[5] * q.z,
                      n[6] * q.x + n[7] * q.y + n[8] * q.z};
        normalise(e);
        const float dot = e[0] * u[0] + e[1] * u[1] + e[2] * u[2];
        const float r[3] = {u[0] - 2.0f * e[0] * dot, u[1] - 2.0f * e[1] * dot,
                            u[2] - 2.0f * e[2] * dot};
        const float length = 2.0f * std::sqrt(r[0] * r[0] + r[1] * r[1] + (r[2] + 1.0f) * (r[2] + 1.0f));
        Vector2& out = generated[k];
        out.u = length > 0.0f ? r[0] / length + 0.5f : 0.5f;
        out.v = length > 0.0f ? r[1] / length + 0.5f : 0.5f;
    }
    return generated.data();
}
