// The chunk readers of Importer3DS: meshes, materials with their maps, lights and cameras.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "model3ds/ChunkIds.h"
#include "model3ds/Importer3DS.h"
#include "model3ds/LittleEndian.h"

namespace {
// Name capacities of the format, terminating zero included.
constexpr int kMaterialNameCapacity = 30;
constexpr int kGroupNameCapacity = 20;
constexpr int kMapFileNameCapacity = 20;
constexpr int kReflectionNameCapacity = 30;

// Bytes per record of the vertex, mapping and face lists.
constexpr std::uint32_t kVertexRecordSize = 12;
constexpr std::uint32_t kMappingRecordSize = 8;
constexpr std::uint32_t kFaceRecordSize = 8;

// Camera lenses are stored in millimetres of a 35 mm film: fov = 2400 / lens degrees.
constexpr float kLensToFovDegrees = 2400.0f;
}  // namespace

// A list whose count claims more records than its chunk holds would otherwise read the
// following chunks as records, and a few bytes could make the loader allocate megabytes.
// A chunk that runs past the end of the data (a truncated file) still keeps its count:
// the missing records read as zeros.
int Importer3DS::CountInChunk(int count, const ChunkInfo& chunk, std::uint32_t recordSize) const {
    const std::uint32_t room = chunk.end > position ? chunk.end - position : 0;
    const std::uint32_t fit = room / recordSize;
    return static_cast<std::uint32_t>(count) < fit ? count : static_cast<int>(fit);
}

void Importer3DS::ReadMeshChunk(const ChunkInfo& chunk) {
    ModelMesh mesh;
    mesh.SetName(objectName);
    SeekToChunkStart(chunk);
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        switch (h.id) {
            case ChunkId::kVertexList:
                ReadVertexList(h, mesh);
                break;
            case ChunkId::kFaceList:
                ReadFaceList(h, mesh);
                break;
            case ChunkId::kMappingCoords:
                ReadMappingCoords(h, mesh);
                break;
            case ChunkId::kLocalAxes:
                ReadLocalAxes(mesh);
                break;
            default:
                break;
        }
        return true;
    });
    meshes.push_back(std::move(mesh));
}

void Importer3DS::ReadVertexList(const ChunkInfo& chunk, ModelMesh& mesh) {
    const int count = CountInChunk(ReadU16(), chunk, kVertexRecordSize);
    // Smoothing splits append copies later; reserved address space that is never used
    // costs no memory, while growing the arrays then would move and touch them twice.
    mesh.ReserveVertices(std::min(ModelMesh::kMaxVertices, count + count / 2));
    mesh.ResizeVertices(count);
    // Whole lists are decoded straight from the data; only a list cut by the end of the
    // data goes value by value, so that the missing values read as zeros.
    if (const unsigned char* p = TakeBytes(count * kVertexRecordSize)) {
        for (int i = 0; i < count; ++i, p += kVertexRecordSize) {
            mesh.SetVertex(i, {F32At(p), F32At(p + 4), F32At(p + 8), 1.0f});
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const Vector3 p = ReadVector3();
        mesh.SetVertex(i, {p.x, p.y, p.z, 1.0f});
    }
}

// Mapping coordinates may come before the vertex list; then they size the mesh, and the
// vertex list resizes it again to its own count.
void Importer3DS::ReadMappingCoords(const ChunkInfo& chunk, ModelMesh& mesh) {
    const int count = CountInChunk(ReadU16(), chunk, kMappingRecordSize);
    if (mesh.VertexCount() == 0) mesh.ResizeVertices(count);
    if (const unsigned char* p = TakeBytes(count * kMappingRecordSize)) {
        for (int i = 0; i < count; ++i, p += kMappingRecordSize) {
            mesh.SetUv(i, {F32At(p), F32At(p + 4)});
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const float u = ReadF32();
        mesh.SetUv(i, {u, ReadF32()});
    }
}

void Importer3DS::ReadLocalAxes(ModelMesh& mesh) {
    Matrix4 m;
    for (int column = 0; column < 4; ++column) {
        const Vector3 axis = ReadVector3();
        m.m[column * 4 + 0] = axis.x;
        m.m[column * 4 + 1] = axis.y;
        m.m[column * 4 + 2] = axis.z;
        m.m[column * 4 + 3] = column == 3 ? 1.0f : 0.0f;
    }
    mesh.SetLocalMatrix(m);
}

void Importer3DS::ReadFaceList(const ChunkInfo& chunk, ModelMesh& mesh) {
    if (chunk.id != ChunkId::kFaceList) {
        ReportLoaderError(
            "Importer3DS::ReadFaceList - internal error: wrong chunk passed as parameter");
        return;
    }
    SeekToChunkStart(chunk);
    const int count = CountInChunk(ReadU16(), chunk, kFaceRecordSize);
    mesh.ResizeFaces(count);
    // The fourth value of a face record holds edge visibility flags, not needed to draw.
    const unsigned char* p = TakeBytes(count * kFaceRecordSize);
    for (int i = 0; i < count; ++i) {
        ModelFace face;  // smoothing group 1 and no material until sub-chunks say more
        if (p != nullptr) {
            face.a = U16At(p);
            face.b = U16At(p + 2);
            face.c = U16At(p + 4);
            p += kFaceRecordSize;
        } else {
            face.a = ReadU16();
            face.b = ReadU16();
            face.c = ReadU16();
            ReadU16();
        }
        mesh.SetFace(i, face);
    }
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        if (h.id == ChunkId::kMaterialGroup) ReadMaterialGroup(mesh);
        if (h.id == ChunkId::kSmoothingGroups) ReadSmoothingGroups(mesh);
        return true;
    });
}

// A group naming a material the file does not define is skipped whole: it adds no id, so
// every id a mesh holds is a valid position in the material list, and its faces keep
// kNoMaterialId.
void Importer3DS::ReadMaterialGroup(ModelMesh& mesh) {
    char name[kGroupNameCapacity] = {};
    ReadZString(name, kGroupNameCapacity);
    const ModelMaterial* material = MaterialByName(name);
    if (material == nullptr) return;
    const std::uint32_t id = static_cast<std::uint32_t>(material->Id());
    mesh.AddMaterialId(id);
    const int count = ReadU16();
    for (int i = 0; i < count; ++i) {
        const int face = ReadU16();
        if (face < mesh.TriangleCount()) mesh.FaceAt(face).materialId = id;
    }
}

void Importer3DS::ReadSmoothingGroups(ModelMesh& mesh) {
    for (int i = 0; i < mesh.TriangleCount(); ++i) mesh.FaceAt(i).smoothingGroup = ReadU32();
}

void Importer3DS::ReadMaterial(const ChunkInfo& chunk) {
    ModelMaterial material;
    bool complete = true;
    SeekToChunkStart(chunk);
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        complete = ReadMaterialProperty(h, material);
        return complete;
    });
    if (!complete) return;
    materials.push_back(material);
    materials.back().SetId(MaterialCount() - 1);
}

// Reads one sub-chunk of a material; false when the material must be dropped.
bool Importer3DS::ReadMaterialProperty(const ChunkInfo& h, ModelMaterial& material) {
    switch (h.id) {
        case ChunkId::kMaterialName: {
            char name[kMaterialNameCapacity] = {};
            ReadZString(name, kMaterialNameCapacity);
            material.SetName(name);
            return true;
        }
        // A colour holder may nest several colour chunks; only the first counts.
        case ChunkId::kAmbient:
            material.SetAmbient(ReadColor(ReadChunkHeader()));
            return true;
        case ChunkId::kDiffuse:
            material.SetDiffuse(ReadColor(ReadChunkHeader()));
            return true;
        case ChunkId::kSpecular:
            material.SetSpecular(ReadColor(ReadChunkHeader()));
            return true;
        case ChunkId::kShininess:
            material.SetShininess(ReadPercentage(ReadChunkHeader()));
            return true;
        case ChunkId::kTransparency:
            material.SetTransparency(ReadPercentage(ReadChunkHeader()));
            return true;
        case ChunkId::kWireFrame:
            material.SetShading(0);
            return true;
        case ChunkId::kShading: {
            const int shading = ReadU16();
            if (shading <= 4) material.SetShading(shading);
            return true;
        }
        case ChunkId::kTexture1Map:
            ReadMapChunk(h, material.Map(MapSlot::Texture1));
            return true;
        case ChunkId::kTexture2Map:
            ReadMapChunk(h, material.Map(MapSlot::Texture2));
            return true;
        case ChunkId::kOpacityMap:
            ReadMapChunk(h, material.Map(MapSlot::Opacity));
            return true;
        case ChunkId::kBumpMap:
            ReadMapChunk(h, material.Map(MapSlot::Bump));
            return true;
        case ChunkId::kSpecularMap:
            ReadMapChunk(h, material.Map(MapSlot::Specular));
            return true;
        case ChunkId::kReflectionMap:
            return ReadReflectionMap(material);
        default:
            return true;
    }
}

// A reflection map holds its strength and then its file name; an empty name means an
// automatic (environment) reflection.
bool Importer3DS::ReadReflectionMap(ModelMaterial& material) {
    MaterialMap& map = material.Map(MapSlot::Reflection);
    const ChunkInfo strength = ReadChunkHeader();
    map.strength = ReadPercentage(strength);
    SeekPastChunk(strength);
    const ChunkInfo fileName = ReadChunkHeader();
    if (fileName.id != ChunkId::kMapFileName) {
        ReportLoaderError("Importer3DS::ReadMaterial - error, expected chunk not found");
        return false;
    }
    char name[kReflectionNameCapacity] = {};
    if (ReadZString(name, kReflectionNameCapacity) == 0) std::strcpy(map.fileName, "auto");
    return true;
}

void Importer3DS::ReadMapChunk(const ChunkInfo& chunk, MaterialMap& map) {
    SeekToChunkStart(chunk);
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        switch (h.id) {
            case ChunkId::kPercentInt:
                map.strength = ReadPercentage(h);
                break;
            case ChunkId::kMapFileName: {
                char name[kMapFileNameCapacity] = {};
                ReadZString(name, kMapFileNameCapacity);
                std::memcpy(map.fileName, name, sizeof name);
                break;
            }
            case ChunkId::kMapScaleU:
                map.scaleU = ReadF32();
                break;
            case ChunkId::kMapScaleV:
                map.scaleV = ReadF32();
                break;
            case ChunkId::kMapOffsetU:
                map.offsetU = ReadF32();
                break;
            case ChunkId::kMapOffsetV:
                map.offsetV = ReadF32();
                break;
            case ChunkId::kMapRotation:
                map.rotation = ReadF32();
                break;
            default:
                break;
        }
        return true;
    });
}

void Importer3DS::ReadLightChunk(const ChunkInfo& chunk) {
    ModelLight light;
    light.SetName(objectName);
    light.SetPosition(ReadVector3());
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        switch (h.id) {
            case ChunkId::kColorF32:
            case ChunkId::kColorU8:
            case ChunkId::kColorGammaU8:
            case ChunkId::kColorGammaF32:
                light.SetColor(ReadColor(h));
                break;
            case ChunkId::kSpotlight:
                light.SetTarget(ReadVector3());
                light.SetHotspot(ReadF32());
                light.SetFalloff(ReadF32());
                break;
            case ChunkId::kLightInnerRange:
                light.SetInnerRange(ReadF32());
                break;
            case ChunkId::kLightOuterRange:
                light.SetOuterRange(ReadF32());
                break;
            default:
                break;
        }
        return true;
    });
    lights.push_back(light);
}

void Importer3DS::ReadCameraChunk(const ChunkInfo& chunk) {
    ModelCamera camera;
    camera.SetName(objectName);
    camera.SetPosition(ReadVector3());
    camera.SetTarget(ReadVector3());
    camera.SetBank(ReadF32());
    const float lens = ReadF32();
    const float fov = kLensToFovDegrees / lens;
    // A lens of 0 would give an infinite field of view; the camera keeps its default then.
    if (lens != 0.0f && std::isfinite(fov)) camera.SetFov(fov);
    ForEachSubChunk(chunk, [&](const ChunkInfo& h) {
        if (h.id == ChunkId::kCameraRanges) {
            camera.SetNearPlane(ReadF32());
            camera.SetFarPlane(ReadF32());
        }
        return true;
    });
    cameras.push_back(camera);
}

Vector3 Importer3DS::ReadVector3() {
    const float x = ReadF32();
    const float y = ReadF32();
    return {x, y, ReadF32()};
}
