#include "model3ds/Importer3DS.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "model3ds/ChunkIds.h"
#include "model3ds/LittleEndian.h"
#include "platform/RegularFile.h"

namespace {
// Closes the file on every path out of LoadFile.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
}  // namespace

// Opened without waiting where a file could block the open or never end (see
// RegularFile); a named pipe or a device is refused before any read.
std::FILE* Importer3DS::OpenRegularFile(const std::string& fileName) {
    std::FILE* file = nullptr;
    switch (RegularFile::open(fileName, file, openedFolder)) {
        case RegularFile::Result::Opened:
            return file;
        case RegularFile::Result::NotAFile:
            ReportLoaderError("Importer3DS::LoadFile - not a regular file");
            Fail(LoadFailure::NotRegularFile);
            return nullptr;
        default:
            ReportLoaderError("Importer3DS::LoadFile - cannot open file");
            Fail(LoadFailure::CannotOpen);
            return nullptr;
    }
}

bool Importer3DS::LoadFile(const std::string& fileName) {
    problem = LoadProblem{};
    openedFolder = false;
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(fileName));
    if (!file) return false;
    // A folder opens like a file but reads nothing, while its reported length can be
    // anything up to the largest offset; one byte read first tells the two apart.
    if (std::fgetc(file.get()) == EOF) {
        ReportLoaderError("Importer3DS::LoadFile - error reading from file");
        Fail(openedFolder                   ? LoadFailure::Folder
             : std::ferror(file.get()) != 0 ? LoadFailure::ReadError
                                            : LoadFailure::Empty);
        return false;
    }
    long length = -1;
    if (std::fseek(file.get(), 0, SEEK_END) == 0) length = std::ftell(file.get());
    std::rewind(file.get());
    if (length <= 0) {
        ReportLoaderError("Importer3DS::LoadFile - error reading from file");
        Fail(openedFolder ? LoadFailure::Folder : LoadFailure::ReadError);
        return false;
    }
    // Offsets are 32-bit, so a larger file could not be addressed.
    if (static_cast<unsigned long>(length) > std::numeric_limits<std::uint32_t>::max()) {
        ReportLoaderError("Importer3DS::LoadFile - not enough memory (malloc failed)");
        Fail(LoadFailure::NoMemory);
        return false;
    }
    const std::size_t byteCount = static_cast<std::size_t>(length);
    buffer = {static_cast<unsigned char*>(std::calloc(byteCount, 1)), std::free};
    if (!buffer) {
        ReportLoaderError("Importer3DS::LoadFile - not enough memory (malloc failed)");
        Fail(LoadFailure::NoMemory);
        return false;
    }
    if (std::fread(buffer.get(), byteCount, 1, file.get()) != 1) {
        buffer.reset();
        ReportLoaderError("Importer3DS::LoadFile - error reading from file");
        Fail(openedFolder ? LoadFailure::Folder : LoadFailure::ReadError);
        return false;
    }
    file.reset();
    const bool loaded = LoadMemory(buffer.get(), byteCount);
    buffer.reset();
    return loaded;
}

bool Importer3DS::LoadMemory(const unsigned char* bytes, std::size_t byteCount) {
    problem = LoadProblem{};
    if (bytes == nullptr || byteCount == 0) {
        ReportLoaderError("Importer3DS::LoadFile - error reading from file");
        Fail(LoadFailure::Empty);
        return false;
    }
    if (byteCount > std::numeric_limits<std::uint32_t>::max()) {
        ReportLoaderError("Importer3DS::LoadFile - not enough memory (malloc failed)");
        Fail(LoadFailure::NoMemory);
        return false;
    }
    problem.fileBytes = static_cast<std::uint32_t>(byteCount);
    Reset();
    BeginReading(bytes, static_cast<std::uint32_t>(byteCount));
    const bool loaded = ReadWithinMemory();
    EndReading();
    return loaded;
}

// The lists grow with what the data describes, so a large enough file can exhaust memory.
// That is the one exception the library raises here; it ends the load as a refusal, with
// the model emptied as for a file that is not 3DS, instead of ending the program.
bool Importer3DS::ReadWithinMemory() {
    const std::size_t camerasBefore = cameras.size();
    try {
        return Read3DS();
    } catch (const std::bad_alloc&) {
        Reset();
        cameras.erase(cameras.begin() + static_cast<std::ptrdiff_t>(camerasBefore), cameras.end());
        ReportLoaderError("Importer3DS::LoadFile - not enough memory (malloc failed)");
        Fail(LoadFailure::NoMemory);
        return false;
    }
}

void Importer3DS::BeginReading(const unsigned char* bytes, std::uint32_t byteCount) {
    data = bytes;
    size = byteCount;
    position = 0;
}

void Importer3DS::EndReading() {
    data = nullptr;
    size = 0;
    position = 0;
    objectName[0] = '\0';
}

bool Importer3DS::CanRead(std::uint32_t byteCount) const {
    return data != nullptr && size != 0 && position <= size && byteCount <= size - position;
}

bool Importer3DS::HasHeaderRoom() const {
    return CanRead(6);
}

std::uint8_t Importer3DS::ReadU8() {
    if (!CanRead(1)) return 0;
    return data[position++];
}

std::uint16_t Importer3DS::ReadU16() {
    const unsigned char* p = TakeBytes(2);
    return p != nullptr ? U16At(p) : 0;
}

std::uint32_t Importer3DS::ReadU32() {
    const unsigned char* p = TakeBytes(4);
    return p != nullptr ? U32At(p) : 0;
}

float Importer3DS::ReadF32() {
    const unsigned char* p = TakeBytes(4);
    return p != nullptr ? F32At(p) : 0.0f;
}

const unsigned char* Importer3DS::TakeBytes(std::uint32_t byteCount) {
    if (!CanRead(byteCount)) return nullptr;
    const unsigned char* p = data + position;
    position += byteCount;
    return p;
}

int Importer3DS::ReadZString(char* target, int capacity) {
    if (!CanRead(1) || capacity <= 0) return 0;
    int stored = 0;
    std::uint8_t c = ReadU8();
    while (c != 0 && stored < capacity - 1) {
        target[stored++] = static_cast<char>(c);
        c = ReadU8();
    }
    target[stored] = '\0';
    return stored;
}

void Importer3DS::SeekTo(std::uint32_t offset) {
    if (size == 0) {
        position = 0;
        return;
    }
    position = offset >= size ? size - 1 : offset;
}

// A header cut by the end of the data reads like any other: the id when its two bytes are
// there, and length 0 from the refused length read, which ends the scan it is found in.
ChunkInfo Importer3DS::ReadChunkHeader() {
    ChunkInfo chunk;
    chunk.id = ReadU16();
    const std::uint32_t length = ReadU32();
    chunk.start = position;
    chunk.end = ChunkEnd(position, length);
    return chunk;
}

// start + length - 6, saturated at both ends of the offset range. A length below 6 gives
// an end before the start (0 at the least), which ends the scan the chunk is found in.
std::uint32_t Importer3DS::ChunkEnd(std::uint32_t start, std::uint32_t length) {
    constexpr std::uint64_t kHeaderSize = 6;
    const std::uint64_t sum = static_cast<std::uint64_t>(start) + length;
    if (sum < kHeaderSize) return 0;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(sum - kHeaderSize, std::numeric_limits<std::uint32_t>::max()));
}

bool Importer3DS::FindSubChunk(ChunkInfo& target, const ChunkInfo& parent) {
    while (position < parent.end && HasHeaderRoom()) {
        const ChunkInfo h = ReadChunkHeader();
        if (h.end < h.start) return false;
        if (h.id == target.id) {
            target.start = h.start;
            target.end = h.end;
            return true;
        }
        if (h.end > parent.end) return false;
        SeekTo(h.end);
        if (h.end >= parent.end) return false;
    }
    return false;
}

ColorRGB Importer3DS::ReadColor(const ChunkInfo& chunk) {
    SeekToChunkStart(chunk);
    switch (chunk.id) {
        case ChunkId::kColorF32:
        case ChunkId::kColorGammaF32: {
            const float r = ReadF32();
            const float g = ReadF32();
            return {r, g, ReadF32()};
        }
        case ChunkId::kColorU8:
        case ChunkId::kColorGammaU8: {
            const float r = ReadU8() / 255.0f;
            const float g = ReadU8() / 255.0f;
            return {r, g, ReadU8() / 255.0f};
        }
        default:
            ReportLoaderError("Importer3DS::ReadColor - error this is not a color chunk");
            return {};
    }
}

float Importer3DS::ReadPercentage(const ChunkInfo& chunk) {
    SeekToChunkStart(chunk);
    switch (chunk.id) {
        case ChunkId::kPercentInt:
            return static_cast<std::int16_t>(ReadU16()) / 100.0f;
        case ChunkId::kPercentFloat:
            return ReadF32();
        default:
            ReportLoaderError(
                "Importer3DS::ReadPercentage - error, the chunk is not a percentage chunk");
            return 0.0f;
    }
}

bool Importer3DS::Read3DS() {
    SeekTo(0);
    constexpr std::uint32_t kHeaderBytes = 6;
    const ChunkInfo main = ReadChunkHeader();
    if (main.id != ChunkId::kMain) {
        ReportLoaderError("Importer3DS::Read3DS - wrong file format");
        Fail(size < kHeaderBytes ? LoadFailure::TooShort : LoadFailure::NotMainChunk);
        return false;
    }
    ChunkInfo editor;
    editor.id = ChunkId::kEditor;
    if (!FindSubChunk(editor, main)) {
        // The main chunk's header starts the file, so its end is the length it announces.
        Fail(size < kHeaderBytes ? LoadFailure::TooShort
             : main.end > size   ? LoadFailure::Truncated
                                 : LoadFailure::NoEditorChunk);
        problem.chunkBytes = main.end;
        return false;
    }

    // Materials first, wherever they stand, so that a mesh's material groups can name a
    // material the file defines after the mesh.
    SeekToChunkStart(editor);
    ChunkInfo material;
    material.id = ChunkId::kMaterial;
    while (FindSubChunk(material, editor)) {
        ReadMaterial(material);
        SeekPastChunk(material);
    }
    SeekToChunkStart(editor);
    ChunkInfo object;
    object.id = ChunkId::kNamedObject;
    while (FindSubChunk(object, editor)) {
        ReadNamedObject();
        SeekPastChunk(object);
    }
    for (ModelMesh& mesh : meshes) {
        mesh.BuildNormals();
        mesh.BuildTangentSpace();
    }
    SeekTo(0);
    objectName[0] = '\0';
    return true;
}

void Importer3DS::ReadNamedObject() {
    ReadZString(objectName, 99);
    const ChunkInfo first = ReadChunkHeader();
    switch (first.id) {
        case ChunkId::kMesh:
            ReadMeshChunk(first);
            break;
        case ChunkId::kLight:
            ReadLightChunk(first);
            break;
        case ChunkId::kCamera:
            ReadCameraChunk(first);
            break;
        default:
            break;
    }
}

void Importer3DS::ReportLoaderError(const char* text) {
    if (errorSink != nullptr) errorSink->Report(text);
}
