// The file reader: loading, primitive reads, chunk traversal, colours and percentages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/MessageLog.h"
#include "tests/model3ds/TestModelFile.h"

namespace {

// Opens up the reading operations, which only the chunk readers use.
class ProbeImporter : public Importer3DS {
public:
    using Importer3DS::BeginReading;
    using Importer3DS::EndReading;
    using Importer3DS::FindSubChunk;
    using Importer3DS::ReadChunkHeader;
    using Importer3DS::ReadF32;
    using Importer3DS::ReadU16;
    using Importer3DS::ReadU32;
    using Importer3DS::ReadU8;
    using Importer3DS::ReadZString;
    using Importer3DS::SeekTo;
    using Importer3DS::Tell;
};

std::string WriteTempFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = std::string(VESK_BINARY_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

TestMesh Triangle(const std::string& name) {
    TestMesh mesh;
    mesh.name = name;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}};
    return mesh;
}

}  // namespace

TEST(Importer3DSReader, PrimitiveReadsAreLittleEndianAndYieldZeroPastTheEnd) {
    const unsigned char bytes[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12,
                                   0x00, 0x00, 0x80, 0x3F, 0xAB};
    ProbeImporter probe;
    probe.BeginReading(bytes, sizeof bytes);
    EXPECT_EQ(probe.ReadU16(), 0x1234);
    EXPECT_EQ(probe.ReadU32(), 0x12345678u);
    EXPECT_EQ(probe.ReadF32(), 1.0f);
    EXPECT_EQ(probe.ReadU16(), 0);  // one byte left: refused, position kept
    EXPECT_EQ(probe.Tell(), 10u);
    EXPECT_EQ(probe.ReadU8(), 0xAB);
    EXPECT_EQ(probe.ReadU8(), 0);
    EXPECT_EQ(probe.Tell(), 11u);
    probe.SeekTo(4);
    EXPECT_EQ(probe.Tell(), 4u);
    probe.SeekTo(500);
    EXPECT_EQ(probe.Tell(), 10u);  // the last byte
    probe.EndReading();
    EXPECT_EQ(probe.ReadU8(), 0);
}

TEST(Importer3DSReader, ZStringStopsAtCapacityInsideTheString) {
    const std::string text = std::string("abcdef") + '\0' + "xy";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    ProbeImporter probe;
    probe.BeginReading(bytes, static_cast<std::uint32_t>(text.size()));
    char target[8] = "zzzzzzz";
    EXPECT_EQ(probe.ReadZString(target, 8), 6);
    EXPECT_STREQ(target, "abcdef");
    EXPECT_EQ(probe.Tell(), 7u);  // the terminator is consumed
    probe.SeekTo(0);
    EXPECT_EQ(probe.ReadZString(target, 4), 3);
    EXPECT_STREQ(target, "abc");
    EXPECT_EQ(probe.Tell(), 4u);  // capacity bytes consumed: "abc" stored, "d" dropped
    probe.SeekTo(8);
    EXPECT_EQ(probe.ReadZString(target, 8), 1);  // the data ends before a terminator
    EXPECT_STREQ(target, "y");
    EXPECT_EQ(probe.ReadZString(target, 8), 0);  // nothing left: target unchanged
    EXPECT_STREQ(target, "y");
}

TEST(Importer3DSReader, FindSubChunkScansSiblingsInsideTheParent) {
    ChunkWriter w;
    w.Begin(0x1000).Begin(0x2000).U32(1).End().Begin(0x3000).U16(2).End().End();
    w.Begin(0x4000).End();
    ProbeImporter probe;
    probe.BeginReading(w.Bytes().data(), static_cast<std::uint32_t>(w.Size()));
    const ChunkInfo parent = probe.ReadChunkHeader();
    EXPECT_EQ(parent.start, 6u);
    EXPECT_EQ(parent.end, 6u + 10 + 8);
    ChunkInfo target;
    target.id = 0x3000;
    ASSERT_TRUE(probe.FindSubChunk(target, parent));
    EXPECT_EQ(target.start, 6u + 10 + 6);
    EXPECT_EQ(probe.Tell(), target.start);
    probe.SeekTo(parent.start);
    target.id = 0x4000;  // a sibling of the parent, not inside it
    EXPECT_FALSE(probe.FindSubChunk(target, parent));
}

TEST(Importer3DSReader, HeaderCutByTheEndOfTheDataKeepsItsIdWithLengthZero) {
    // 0x4110 at offset 4, followed by 0 to 4 more bytes of the data.
    for (std::uint32_t left = 1; left <= 5; ++left) {
        SCOPED_TRACE(std::to_string(left) + " bytes left");
        const unsigned char bytes[] = {0xEE, 0xEE, 0xEE, 0xEE, 0x10, 0x41, 0x20, 0, 0};
        ProbeImporter probe;
        probe.BeginReading(bytes, 4 + left);
        probe.SeekTo(4);
        const ChunkInfo h = probe.ReadChunkHeader();
        if (left == 1) {
            EXPECT_EQ(h.id, 0);  // not even the id is there: nothing is read
            EXPECT_EQ(probe.Tell(), 4u);
        } else {
            EXPECT_EQ(h.id, 0x4110);
            EXPECT_EQ(probe.Tell(), 6u);  // the id was read; the length read was refused
            EXPECT_EQ(h.start, 6u);
        }
        EXPECT_LT(h.end, h.start);  // length 0, below the header's own 6 bytes
    }
}

TEST(Importer3DSReader, FileLevelOutcomes) {
    using F = LoadFailure;
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool loaded;
        const char* message;  // empty: none
        LoadFailure failure;  // what the caller is told
    };
    const std::vector<Case> cases = {
        {"main holding an empty editor chunk",
         {0x4D, 0x4D, 0x0C, 0, 0, 0, 0x3D, 0x3D, 0x06, 0, 0, 0},
         true,
         "",
         F::None},
        {"main chunk later in the file",
         {0x00, 0x00, 0x06, 0, 0, 0, 0x4D, 0x4D, 0x0C, 0, 0, 0, 0x3D, 0x3D, 0x06, 0, 0, 0},
         false,
         "Importer3DS::Read3DS - wrong file format",
         F::NotMainChunk},
        {"main without an editor chunk",
         {0x4D, 0x4D, 0x0C, 0, 0, 0, 0xFF, 0xFF, 0x06, 0, 0, 0},
         false,
         "",
         F::NoEditorChunk},
        {"main announcing more than there is",
         {0x4D, 0x4D, 0x00, 0x10, 0, 0, 0xFF, 0xFF, 0x06, 0, 0, 0},
         false,
         "",
         F::Truncated},
        // A header cut by the end of the data keeps its id and reads length 0.
        {"five bytes of a main header", {0x4D, 0x4D, 0x0C, 0, 0}, false, "", F::TooShort},
        {"two bytes of a main header", {0x4D, 0x4D}, false, "", F::TooShort},
        {"four bytes of another header",
         {0x3D, 0x3D, 0x06, 0},
         false,
         "Importer3DS::Read3DS - wrong file format",
         F::TooShort},
        {"one byte", {0x4D}, false, "Importer3DS::Read3DS - wrong file format", F::TooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedModel m(c.bytes);
        EXPECT_EQ(m.loaded, c.loaded);
        EXPECT_EQ(m.model.MeshCount() + m.model.MaterialCount() + m.model.LightCount(), 0);
        if (c.message[0] == '\0') {
            EXPECT_TRUE(m.log.lines.empty());
        } else {
            EXPECT_EQ(m.log.lines, std::vector<std::string>{c.message});
        }
        EXPECT_EQ(m.model.LastProblem().failure, c.failure);
        EXPECT_EQ(m.model.LastProblem().fileBytes, c.bytes.size());
    }
    EXPECT_EQ(LoadedModel(cases[3].bytes).model.LastProblem().chunkBytes, 0x1000u);
}

TEST(Importer3DSReader, LoadFileFailuresKeepThePreviousModel) {
    Importer3DS model;
    MessageLog log;
    model.SetErrorSink(&log);
    ASSERT_TRUE(model.LoadFile(WriteTempFile("one-mesh.3ds", BuildFile({Triangle("Kept")}))));
    ASSERT_EQ(model.MeshCount(), 1);

    EXPECT_FALSE(model.LoadFile(WriteTempFile("empty.3ds", {})));
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::Empty);
    EXPECT_FALSE(model.LoadFile(std::string(VESK_BINARY_DIR) + "/no-such-file.3ds"));
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::CannotOpen);
    EXPECT_FALSE(model.LoadMemory(nullptr, 0));
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::Empty);
    EXPECT_FALSE(model.LoadFile(VESK_BINARY_DIR));  // a folder opens but reads nothing
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::Folder);
    // A named pipe would block the open until a writer came; a device may never end.
    const std::string pipe = std::string(VESK_BINARY_DIR) + "/importer-test-pipe.3ds";
    unlink(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    EXPECT_FALSE(model.LoadFile(pipe));
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::NotRegularFile);
    unlink(pipe.c_str());
    EXPECT_FALSE(model.LoadFile("/dev/zero"));
    EXPECT_EQ(model.LastProblem().failure, LoadFailure::NotRegularFile);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Importer3DS::LoadFile - error reading from file",
                                        "Importer3DS::LoadFile - cannot open file",
                                        "Importer3DS::LoadFile - error reading from file",
                                        "Importer3DS::LoadFile - error reading from file",
                                        "Importer3DS::LoadFile - not a regular file",
                                        "Importer3DS::LoadFile - not a regular file"}));
    ASSERT_EQ(model.MeshCount(), 1);
    EXPECT_EQ(model.MeshAt(0).Name(), "Kept");
    EXPECT_NE(model.MeshByName("Kept"), nullptr);
    EXPECT_EQ(model.MeshByName("kept"), nullptr);

    // A file that is read but is no 3DS file empties meshes, lights and materials.
    EXPECT_FALSE(model.LoadFile(WriteTempFile("not-3ds.3ds", {'h', 'e', 'l', 'l', 'o', '!', '!'})));
    EXPECT_EQ(model.MeshCount(), 0);
}

TEST(Importer3DSReader, ReloadingReplacesMeshesButAppendsCameras) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    w.Begin(ChunkId::kNamedObject).ZString("Cam").Begin(ChunkId::kCamera);
    w.Floats({0, 0, 0, 1, 0, 0, 0, 48}).End().End();
    Triangle("Box").WriteTo(w);
    w.End().End();
    Importer3DS model;
    ASSERT_TRUE(model.LoadMemory(w.Bytes().data(), w.Size()));
    ASSERT_TRUE(model.LoadMemory(w.Bytes().data(), w.Size()));
    EXPECT_EQ(model.MeshCount(), 1);
    EXPECT_EQ(model.CameraCount(), 2);
}

TEST(Importer3DSReader, UnknownChunksAndObjectsAreSkipped) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(0x0002).U32(3).End().Begin(ChunkId::kEditor);
    w.Begin(0x3E3D).U32(10).End();  // mesh-version style chunk
    w.Begin(ChunkId::kNamedObject).ZString("Ghost").Begin(0x4010).End().End();
    Triangle("Seen").WriteTo(w);
    w.End().Begin(0xB000).Begin(ChunkId::kNamedObject).ZString("Keyframe").End().End();
    w.End();
    LoadedModel m(w.Bytes());
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MeshCount(), 1);
    EXPECT_EQ(m.model.MeshAt(0).Name(), "Seen");
    EXPECT_TRUE(m.log.lines.empty());
}

TEST(Importer3DSReader, LongObjectNameIsCutAndTheRestIsReadAsAHeader) {
    const std::string longName(120, 'n');
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    Triangle(longName).WriteTo(w);
    Triangle("Short").WriteTo(w);
    w.End().End();
    LoadedModel m(w.Bytes());
    ASSERT_TRUE(m.loaded);
    // The first object's "first sub-chunk" is read from inside its name, so only the
    // second object yields a mesh.
    ASSERT_EQ(m.model.MeshCount(), 1);
    EXPECT_EQ(m.model.MeshAt(0).Name(), "Short");

    // 98 characters are kept; the 99th is consumed and dropped; a header follows it.
    ChunkWriter w2;
    w2.Begin(ChunkId::kMain).Begin(ChunkId::kEditor).Begin(ChunkId::kNamedObject);
    for (int i = 0; i < 98; ++i) w2.U8('a');
    w2.U8('b').Header(ChunkId::kMesh, 6).U8(0).End().End().End();
    LoadedModel cut(w2.Bytes());
    ASSERT_TRUE(cut.loaded);
    ASSERT_EQ(cut.model.MeshCount(), 1);
    EXPECT_EQ(cut.model.MeshAt(0).Name(), std::string(98, 'a'));
}

// The last bytes of a file are the start of a chunk header; what they hold is read.
TEST(Importer3DSReader, HeadersCutByTheEndOfTheFileAreReadAsFarAsTheyGo) {
    ChunkWriter mesh;
    mesh.Begin(ChunkId::kMain).Begin(ChunkId::kEditor).Begin(ChunkId::kNamedObject).ZString("Cut");
    mesh.U16(ChunkId::kMesh).U8(0).End().End().End();
    LoadedModel cutMesh(mesh.Bytes());
    ASSERT_TRUE(cutMesh.loaded);
    ASSERT_EQ(cutMesh.model.MeshCount(), 1);  // a mesh chunk of length 0 holds nothing
    EXPECT_EQ(cutMesh.model.MeshAt(0).Name(), "Cut");
    EXPECT_EQ(cutMesh.model.MeshAt(0).VertexCount(), 0);
    EXPECT_EQ(cutMesh.model.MeshAt(0).TriangleCount(), 0);

    // A colour whose header is cut after its id: the three bytes behind the id are read as
    // its payload.
    ChunkWriter colour;
    colour.Begin(ChunkId::kMain).Begin(ChunkId::kEditor).Begin(ChunkId::kMaterial);
    colour.Begin(ChunkId::kMaterialName).ZString("Cut").End();
    colour.Begin(ChunkId::kDiffuse).U16(ChunkId::kColorU8).U8(255).U8(128).U8(0).End();
    colour.End().End().End();
    LoadedModel cutColour(colour.Bytes());
    ASSERT_TRUE(cutColour.loaded);
    ASSERT_EQ(cutColour.model.MaterialCount(), 1);
    const ColorRGB& diffuse = cutColour.model.MaterialAt(0).Diffuse();
    EXPECT_FLOAT_EQ(diffuse.r, 1.0f);
    EXPECT_FLOAT_EQ(diffuse.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(diffuse.b, 0.0f);
    EXPECT_TRUE(cutColour.log.lines.empty());
}
