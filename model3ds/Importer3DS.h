#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "model3ds/ChunkInfo.h"
#include "model3ds/ColorRGB.h"
#include "model3ds/LoadProblem.h"
#include "model3ds/LoaderErrorSink.h"
#include "model3ds/MaterialMap.h"
#include "model3ds/ModelImporter.h"

// Reads a 3DS file (little-endian chunks of 3D Studio) into meshes, materials, lights and
// cameras, and finishes every mesh with smoothing-group splits, normals and tangents.
//
// The whole file is held in memory while it is parsed and released before LoadFile
// returns. Every read is bounds-checked: reads past the end of the data yield zeros and
// reading goes on, so a truncated file still loads what it holds.
class Importer3DS : public ModelImporter {
public:
    Importer3DS() = default;
    Importer3DS(const Importer3DS&) = delete;
    Importer3DS& operator=(const Importer3DS&) = delete;

    // A file that cannot be opened or read leaves the previous model untouched. A read file
    // replaces meshes, lights and materials and appends its cameras.
    bool LoadFile(const std::string& fileName) override;
    // As LoadFile, from bytes the caller keeps alive for the duration of the call.
    bool LoadMemory(const unsigned char* data, std::size_t size);

    // Messages go to sink (not owned; null, the default, drops them).
    void SetErrorSink(LoaderErrorSink* sink) { errorSink = sink; }
    // Why the last LoadFile or LoadMemory returned false; failure None after a success.
    const LoadProblem& LastProblem() const { return problem; }

protected:
    // Reading operations on the data being loaded. Reads of n bytes fail, returning 0 and
    // leaving the position alone, unless position + n <= size.
    void BeginReading(const unsigned char* data, std::uint32_t size);
    void EndReading();
    std::uint8_t ReadU8();
    std::uint16_t ReadU16();
    std::uint32_t ReadU32();
    float ReadF32();
    // At most capacity - 1 characters plus a terminating zero; returns the count stored.
    int ReadZString(char* target, int capacity);
    std::uint32_t Tell() const { return position; }
    // An offset at or beyond the end becomes the last byte.
    void SeekTo(std::uint32_t offset);
    // With 2 to 5 bytes left: the id those bytes hold and length 0 (end before start).
    ChunkInfo ReadChunkHeader();
    bool FindSubChunk(ChunkInfo& target, const ChunkInfo& parent);
    void SeekToChunkStart(const ChunkInfo& chunk) { SeekTo(chunk.start); }
    void SeekPastChunk(const ChunkInfo& chunk) { SeekTo(chunk.end); }
    ColorRGB ReadColor(const ChunkInfo& chunk);
    float ReadPercentage(const ChunkInfo& chunk);

    bool Read3DS();

private:
    // The file for reading when it is a regular file or a folder; null after a report.
    std::FILE* OpenRegularFile(const std::string& fileName);
    bool ReadWithinMemory();

    // Walks the sub-chunks of parent from the position: each complete header whose chunk
    // ends inside parent goes to handle, which may read freely; reading then continues
    // behind that chunk. Stops at parent's end, at a header whose length is below 6, or
    // when handle returns false. The position grows every round, so the walk always ends.
    template <class Handler>
    void ForEachSubChunk(const ChunkInfo& parent, Handler&& handle);
    static std::uint32_t ChunkEnd(std::uint32_t start, std::uint32_t length);
    bool HasHeaderRoom() const;
    bool CanRead(std::uint32_t byteCount) const;
    // The next byteCount bytes, skipped over; null (position kept) unless all are there.
    const unsigned char* TakeBytes(std::uint32_t byteCount);
    void ReportLoaderError(const char* text);
    void Fail(LoadFailure failure) { problem.failure = failure; }

    void ReadNamedObject();
    void ReadMeshChunk(const ChunkInfo& chunk);
    int CountInChunk(int count, const ChunkInfo& chunk, std::uint32_t recordSize) const;
    void ReadVertexList(const ChunkInfo& chunk, ModelMesh& mesh);
    void ReadMappingCoords(const ChunkInfo& chunk, ModelMesh& mesh);
    void ReadLocalAxes(ModelMesh& mesh);
    void ReadFaceList(const ChunkInfo& chunk, ModelMesh& mesh);
    void ReadMaterialGroup(ModelMesh& mesh);
    void ReadSmoothingGroups(ModelMesh& mesh);
    void ReadMaterial(const ChunkInfo& chunk);
    bool ReadMaterialProperty(const ChunkInfo& chunk, ModelMaterial& material);
    bool ReadReflectionMap(ModelMaterial& material);
    void ReadMapChunk(const ChunkInfo& chunk, MaterialMap& map);
    void ReadLightChunk(const ChunkInfo& chunk);
    void ReadCameraChunk(const ChunkInfo& chunk);
    Vector3 ReadVector3();

    char objectName[100] = {};  // name of the named object being read; empty after loading
    std::unique_ptr<unsigned char, void (*)(void*)> buffer{nullptr, nullptr};  // LoadFile only
    const unsigned char* data = nullptr;  // not owned; the bytes being parsed
    std::uint32_t size = 0;
    std::uint32_t position = 0;
    LoaderErrorSink* errorSink = nullptr;  // not owned
    LoadProblem problem;
    bool openedFolder = false;  // LoadFile's file is a folder
};

template <class Handler>
void Importer3DS::ForEachSubChunk(const ChunkInfo& parent, Handler&& handle) {
    while (HasHeaderRoom()) {
        const ChunkInfo h = ReadChunkHeader();
        if (h.end < h.start || h.end > parent.end) return;
        if (!handle(h)) return;
        SeekTo(h.end);
        if (h.end >= parent.end) return;
    }
}
