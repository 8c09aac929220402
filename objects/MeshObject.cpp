#include "objects/MeshObject.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "objects/ObjectServices.h"

namespace {

constexpr int kTransformFields = MeshTransform::kFieldCount;

// The whole model's group: the same names and defaults for every mesh object.
const char* const kObjectNames[kTransformFields] = {
    "rotate.x", "rotate.y", "rotate.z", "pos.x",   "pos.y",
    "pos.z",    "scale",    "scale.x",  "scale.y", "scale.z",
};
// A mesh's group is named "meshes." + its number + one of these.
const char* const kMeshSuffixes[kTransformFields] = {
    ".rotate.x", ".rotate.y", ".rotate.z", ".pos.x",   ".pos.y",
    ".pos.z",    ".scale",    ".scale.x",  ".scale.y", ".scale.z",
};
const char* const kPivotSuffixes[3] = {"pivot.x", "pivot.y", "pivot.z"};
// Rotations and positions start at 0, the four scales at 1.
constexpr float kTransformDefaults[kTransformFields] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};

void say(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

// The importer's own words go to a hook that shows nothing; what it found wrong with a
// file that is there follows the usual "could not be opened" line here. A missing file
// needs no second line.
std::string reasonNotLoaded(const LoadProblem& problem) {
    const std::string fileBytes = std::to_string(problem.fileBytes);
    switch (problem.failure) {
        case LoadFailure::NotRegularFile:
            return "it is not a regular file (a named pipe or a device)";
        case LoadFailure::Folder:
            return "it is a folder, not a file";
        case LoadFailure::Empty:
            return "it is not a 3DS file (it is empty)";
        case LoadFailure::TooShort:
            return "it is not a 3DS file (" + fileBytes + " bytes, too short for a 3DS chunk)";
        case LoadFailure::NotMainChunk:
            return "it is not a 3DS file (it does not begin with the 3DS main chunk, 4D4D)";
        case LoadFailure::Truncated:
            return "it is a truncated 3DS file (its main chunk announces " +
                   std::to_string(problem.chunkBytes) + " bytes, the file holds " + fileBytes + ")";
        case LoadFailure::NoEditorChunk:
            return "it is not a 3DS model (its main chunk holds no 3D editor chunk, 3D3D)";
        case LoadFailure::NoMemory:
            return "there is not enough memory to read it";
        case LoadFailure::None:
        case LoadFailure::CannotOpen:
        case LoadFailure::ReadError:
            break;
    }
    return std::string();
}

// True when the mesh has triangles and every corner names one of its vertices, so that
// drawing never reads outside its arrays.
bool cornersInside(const ModelMesh& mesh) {
    if (mesh.TriangleCount() <= 0 || mesh.VertexCount() <= 0) return false;
    const int vertexCount = mesh.VertexCount();
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const ModelTriangle& t = mesh.TriangleAt(i);
        if (t.a >= vertexCount || t.b >= vertexCount || t.c >= vertexCount) return false;
    }
    return true;
}

}  // namespace

bool MeshObject::init(ObjectServices& services, int argc, const char** argv) {
    if (argc != 1 || argv == nullptr || argv[0] == nullptr) {
        say("Invalid number of arguments. Usage: [objname] = 3ds( [filename] )");
        return false;
    }
    if (!model.LoadFile(argv[0])) {
        std::fprintf(stderr, "%s could not be opened\n", argv[0]);
        const std::string reason = reasonNotLoaded(model.LastProblem());
        if (!reason.empty()) std::fprintf(stderr, "   %s\n", reason.c_str());
        std::fflush(stderr);
        return false;
    }
    findTextures(services);
    for (int j = 0; j < model.MeshCount(); ++j) addMeshParameters(j);
    firstMaterialParameter = kTransformFields + static_cast<int32_t>(parameterNames.size());
    for (int j = 0; j < model.MaterialCount(); ++j) addMaterialParameters(j);
    addPivotParameters();
    buildParameterTable();
    planMeshes();
    return true;
}

// A material's texture is the image declared under exactly the file name its first
// texture map stores. A material without a map is meant to be untextured: it asks for no
// image (so the store prints no line for it) and keeps the all-zero record.
void MeshObject::findTextures(ObjectServices& services) {
    textures.reserve(model.MaterialCount());
    for (int j = 0; j < model.MaterialCount(); ++j) {
        const char* fileName = model.MaterialAt(j).Map(MapSlot::Texture1).fileName;
        textures.push_back(fileName[0] != '\0' ? services.findImage(fileName) : ImageRecord{});
    }
}

void MeshObject::addMeshParameters(int mesh) {
    const std::string prefix = "meshes." + std::to_string(mesh);
    for (int f = 0; f < kTransformFields; ++f) {
        parameterNames.push_back(prefix + kMeshSuffixes[f]);
        parameterDefaults.push_back(kTransformDefaults[f]);
    }
    meshTransforms.emplace_back();
}

void MeshObject::addMaterialParameters(int material) {
    const std::string prefix = "materials." + std::to_string(material);
    parameterNames.push_back(prefix + ".sphereMap");
    parameterDefaults.push_back(0.0f);
    parameterNames.push_back(prefix + ".textured");
    parameterDefaults.push_back(1.0f);
    materialFlags.emplace_back();
}

// Numbered after every older parameter, so the numbers of those stay as they were.
void MeshObject::addPivotParameters() {
    firstPivotParameter = kTransformFields + static_cast<int32_t>(parameterNames.size());
    for (const char* suffix : kPivotSuffixes) {
        parameterNames.push_back(suffix);
        parameterDefaults.push_back(0.0f);
    }
    for (int j = 0; j < model.MeshCount(); ++j) {
        for (const char* suffix : kPivotSuffixes) {
            parameterNames.push_back("meshes." + std::to_string(j) + "." + suffix);
            parameterDefaults.push_back(0.0f);
        }
    }
}

// The name table points into parameterNames, so it is built once that list is complete.
void MeshObject::buildParameterTable() {
    parameterDefaults.insert(parameterDefaults.begin(), kTransformDefaults,
                             kTransformDefaults + kTransformFields);
    nameTable.assign(kObjectNames, kObjectNames + kTransformFields);
    for (const std::string& name : parameterNames) nameTable.push_back(name.c_str());
    parameterCount = static_cast<int32_t>(nameTable.size());
}

// A mesh takes the material of its first material group. A mesh without groups, or one
// whose group names no material of the list, draws untextured with the default material.
void MeshObject::planMeshes() {
    meshDraws.resize(model.MeshCount());
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        const uint32_t id = mesh.MaterialIdAt(0);
        const bool known = mesh.MaterialIdCount() > 0 && id < materialFlags.size();
        meshDraws[i].material = known ? static_cast<int>(id) : -1;
        meshDraws[i].drawable = cornersInside(mesh);
        texCoords.reserve(mesh.VertexCount());
    }
}

void MeshObject::render(bool) {
    setUpLight();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHTING);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    for (int i = 0; i < static_cast<int>(meshDraws.size()); ++i) {
        if (meshDraws[i].drawable) drawMesh(i);
    }
}

// The position goes through the modelview matrix as it stands now, the camera's view, so
// the light stays fixed in the world whatever the model's transforms do.
void MeshObject::setUpLight() const {
    static const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    static const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static const GLfloat specular[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    static const GLfloat direction[4] = {0.0f, 0.0f, 1.0f, 0.0f};  // along +z, at infinity
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
}

void MeshObject::drawMesh(int i) const {
    const ModelMesh& mesh = model.MeshAt(i);
    glPushMatrix();
    applyTransform(meshTransforms[i]);
    applyMaterial(meshDraws[i].material);
    const int material = meshDraws[i].material;
    if (material >= 0 && materialFlags[material].textured) {
        const bool sphereMapped = materialFlags[material].sphereMap;
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.texCoords(mesh, sphereMapped));
    }
    glVertexPointer(4, GL_FLOAT, 0, &mesh.VertexAt(0));
    glNormalPointer(GL_FLOAT, 0, &mesh.NormalAt(0));
    glDrawElements(GL_TRIANGLES, mesh.TriangleCount() * 3, GL_UNSIGNED_SHORT, &mesh.TriangleAt(0));
    glPopMatrix();
}

// Object and mesh values add up for rotations, positions and pivots and multiply for
// scales: one transform, not two nested ones. A vertex is turned about z, y, then x,
// moved, and then scaled, all about the pivot, so the scale also scales the movement.
// The pivot itself goes only where the movement takes it.
void MeshObject::applyTransform(const MeshTransform& t) const {
    const MeshTransform& o = objectTransform;
    const float px = o.pivot[0] + t.pivot[0];
    const float py = o.pivot[1] + t.pivot[1];
    const float pz = o.pivot[2] + t.pivot[2];
    // Without a pivot the matrices stay exactly those of a model turning about its origin.
    const bool pivoted = px != 0.0f || py != 0.0f || pz != 0.0f;
    if (pivoted) glTranslatef(px, py, pz);
    const float s = o.scale * t.scale;
    glScalef(s * o.scaleX * t.scaleX, s * o.scaleY * t.scaleY, s * o.scaleZ * t.scaleZ);
    glTranslatef(o.posX + t.posX, o.posY + t.posY, o.posZ + t.posZ);
    glRotatef(o.rotateX + t.rotateX, 1.0f, 0.0f, 0.0f);
    glRotatef(o.rotateY + t.rotateY, 0.0f, 1.0f, 0.0f);
    glRotatef(o.rotateZ + t.rotateZ, 0.0f, 0.0f, 1.0f);
    if (pivoted) glTranslatef(-px, -py, -pz);
}

// Material colours from the file are not used: the texture modulates the lit colour of
// OpenGL's default material.
void MeshObject::applyMaterial(int material) const {
    const bool known = material >= 0;
    if (known && materialFlags[material].textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glBindTexture(GL_TEXTURE_2D, textures[material].texture);
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisable(GL_TEXTURE_2D);
    }
    if (known && materialFlags[material].sphereMap) {
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
}

void MeshObject::update(int) {}

void MeshObject::setParameter(int index, float value) {
    if (index < 0 || index >= parameterCount) return;
    if (index < kTransformFields) {
        objectTransform.setField(index, value);
    } else if (index >= firstPivotParameter) {
        const int k = index - firstPivotParameter;
        MeshTransform& target = k < 3 ? objectTransform : meshTransforms[(k - 3) / 3];
        target.pivot[k % 3] = value;
    } else if (index < firstMaterialParameter) {
        const int k = index - kTransformFields;
        meshTransforms[k / kTransformFields].setField(k % kTransformFields, value);
    } else {
        const int k = index - firstMaterialParameter;
        MaterialFlags& flags = materialFlags[k / 2];
        if (k % 2 == 0) {
            flags.sphereMap = value != 0.0f;
        } else {
            flags.textured = value != 0.0f;
        }
    }
}

ParameterList MeshObject::parameters() const {
    return ParameterList{parameterCount, nameTable.data(), parameterDefaults.data(), 0};
}

ParameterList MeshObject::namedValues() const {
    return ParameterList{};
}
