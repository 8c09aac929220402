#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "objects/MeshObject.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectServices.h"
#include "resources/ResourceStore.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/support/GlWindow.h"
#include "tests/support/StoreServices.h"

namespace {

// Records the names asked for and answers each with a record whose texture is the
// number of the request, so that the order of lookups shows.
class AskedServices : public ObjectServices {
public:
    ImageRecord findImage(const char* name) override {
        asked.emplace_back(name);
        ImageRecord record;
        record.texture = static_cast<uint32_t>(asked.size());
        return record;
    }
    std::vector<std::string> asked;
};

class MeshObjectTest : public testing::Test {
protected:
    std::string file(const TestModel& model) {
        const std::string path = dir.file("model" + std::to_string(files++) + ".3ds");
        EXPECT_TRUE(writeBytes(path, encode3ds(model)));
        return path;
    }
    static bool load(MeshObject& object, ObjectServices& services, const std::string& path) {
        const char* argv[1] = {path.c_str()};
        return object.init(services, 1, argv);
    }

    TempDir dir;
    AskedServices services;
    int files = 0;
};

TestModel meshesAndMaterials(int meshCount, int materialCount) {
    TestModel model;
    for (int j = 0; j < materialCount; ++j) {
        model.materials.push_back({"mat" + std::to_string(j), "tex" + std::to_string(j) + ".png"});
    }
    for (int j = 0; j < meshCount; ++j) {
        model.meshes.push_back(
            cubeMesh("box" + std::to_string(j), 0.5f, materialCount ? "mat0" : ""));
    }
    return model;
}

TEST_F(MeshObjectTest, RefusesAnythingButOneArgumentWithTheUsageLine) {
    const std::string path = file(meshesAndMaterials(1, 0));
    const char* two[2] = {path.c_str(), "extra"};
    for (int argc : {0, 2}) {
        MeshObject object;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(object.init(services, argc, two));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Invalid number of arguments. Usage: [objname] = 3ds( [filename] )\n");
    }
    // Through the factory the refusal gets the factory's own line after it.
    ObjectFactory factory;
    factory.setServices(&services);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(factory.create("ship", "3ds", 2, two));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Invalid number of arguments. Usage: [objname] = 3ds( [filename] )\n"
              "Could not load object 3ds as ship\n");
    EXPECT_EQ(factory.count(), 0);
}

// A file that is there but holds no model says why after the usual line; a missing one
// needs nothing more. The bytes are the smallest that show each fault.
TEST_F(MeshObjectTest, RefusesAFileThatDoesNotLoadAndSaysWhy) {
    struct RefusedCase {
        const char* name;
        std::vector<unsigned char> bytes;  // no file at all when name is "missing"
        std::string reason;                // the second line, "" for none
    };
    // 4D4D announcing 5000 bytes, then a version chunk; 3D3D never comes.
    const std::vector<unsigned char> cut{0x4D, 0x4D, 0x88, 0x13, 0, 0, 0x02, 0,
                                         10,   0,    0,    0,    3, 0, 0,    0};
    // The same main chunk announcing exactly its 16 bytes.
    std::vector<unsigned char> whole = cut;
    whole[2] = 16;
    whole[3] = 0;
    const RefusedCase cases[] = {
        {"missing", {}, ""},
        {"empty", {}, "   it is not a 3DS file (it is empty)\n"},
        {"short",
         {0x4D, 0x4D, 6},
         "   it is not a 3DS file (3 bytes, too short for a 3DS chunk)\n"},
        {"text",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'},
         "   it is not a 3DS file (it does not begin with the 3DS main chunk, 4D4D)\n"},
        {"cut", cut,
         "   it is a truncated 3DS file (its main chunk announces 5000 bytes, the file holds "
         "16)\n"},
        {"whole", whole,
         "   it is not a 3DS model (its main chunk holds no 3D editor chunk, 3D3D)\n"},
    };
    for (const RefusedCase& c : cases) {
        const std::string path = dir.file(std::string(c.name) + ".3ds");
        if (std::string(c.name) != "missing") {
            ASSERT_TRUE(writeBytes(path, c.bytes));
        }
        MeshObject object;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load(object, services, path)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  path + " could not be opened\n" + c.reason)
            << c.name;
    }
    const std::string folder = dir.file("folder.3ds");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    MeshObject object;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load(object, services, folder));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              folder + " could not be opened\n   it is a folder, not a file\n");
    EXPECT_TRUE(services.asked.empty());
}

// A named pipe would block the loading until a writer came, and a device may never end:
// both are refused at once, with the reason after the usual line.
TEST_F(MeshObjectTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    const std::string pipe = dir.file("pipe.3ds");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero")}) {
        MeshObject object;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load(object, services, path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  path +
                      " could not be opened\n"
                      "   it is not a regular file (a named pipe or a device)\n");
    }
}

TEST_F(MeshObjectTest, NamesTheObjectEachMeshAndEachMaterial) {
    MeshObject object;
    ASSERT_TRUE(load(object, services, file(meshesAndMaterials(2, 3))));
    const ParameterList list = object.parameters();
    ASSERT_EQ(list.count, 45);
    EXPECT_EQ(list.objectIndex, 0);
    const std::vector<std::pair<int, std::string>> names = {
        {0, "rotate.x"},
        {5, "pos.z"},
        {6, "scale"},
        {9, "scale.z"},
        {10, "meshes.0.rotate.x"},
        {13, "meshes.0.pos.x"},
        {16, "meshes.0.scale"},
        {19, "meshes.0.scale.z"},
        {20, "meshes.1.rotate.x"},
        {29, "meshes.1.scale.z"},
        {30, "materials.0.sphereMap"},
        {31, "materials.0.textured"},
        {34, "materials.2.sphereMap"},
        {35, "materials.2.textured"},
        {36, "pivot.x"},
        {38, "pivot.z"},
        {39, "meshes.0.pivot.x"},
        {44, "meshes.1.pivot.z"},
    };
    for (const auto& [index, name] : names) EXPECT_EQ(list.names[index], name) << index;
    const float objectDefaults[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 30; ++i) EXPECT_EQ(list.values[i], objectDefaults[i % 10]) << i;
    for (int i = 30; i < 36; ++i) EXPECT_EQ(list.values[i], i % 2 == 0 ? 0.0f : 1.0f) << i;
    for (int i = 36; i < 45; ++i) EXPECT_EQ(list.values[i], 0.0f) << i;
    EXPECT_EQ(object.namedValues().count, 0);
    EXPECT_EQ(object.namedValues().names, nullptr);
    // Textures are looked up by each material's first texture map, in material order.
    EXPECT_EQ(services.asked, (std::vector<std::string>{"tex0.png", "tex1.png", "tex2.png"}));
}

// Any model size works: far more than 500 parameters, every name in its place.
TEST_F(MeshObjectTest, TableGrowsWithTheModel) {
    MeshObject object;
    ASSERT_TRUE(load(object, services, file(meshesAndMaterials(120, 300))));
    const ParameterList list = object.parameters();
    ASSERT_EQ(list.count, 10 + 10 * 120 + 2 * 300 + 3 + 3 * 120);
    EXPECT_STREQ(list.names[10 + 10 * 10 + 3], "meshes.10.pos.x");
    EXPECT_STREQ(list.names[10 + 10 * 119 + 9], "meshes.119.scale.z");
    EXPECT_STREQ(list.names[1210], "materials.0.sphereMap");
    EXPECT_STREQ(list.names[1810 - 1], "materials.299.textured");
    EXPECT_EQ(list.values[1810 - 1], 1.0f);
    EXPECT_STREQ(list.names[1810], "pivot.x");
    EXPECT_STREQ(list.names[list.count - 1], "meshes.119.pivot.z");
    // Every index, and those around the table, can be stored without harm.
    for (int i = -2; i < list.count + 2; ++i) object.setParameter(i, 0.0f);
}

// Each object owns its names: a later model does not rename an earlier one's meshes.
TEST_F(MeshObjectTest, TwoObjectsKeepTheirOwnNames) {
    MeshObject first;
    MeshObject second;
    ASSERT_TRUE(load(first, services, file(meshesAndMaterials(2, 1))));
    const ParameterList before = first.parameters();
    ASSERT_TRUE(load(second, services, file(meshesAndMaterials(5, 0))));
    const ParameterList after = first.parameters();
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.count, 41);
    EXPECT_STREQ(after.names[23], "meshes.1.pos.x");
    EXPECT_STREQ(after.names[31], "materials.0.textured");
    EXPECT_STREQ(after.names[40], "meshes.1.pivot.z");
    EXPECT_EQ(second.parameters().count, 78);
}

// Materials without a texture map are meant to be untextured: they ask for no image and
// print nothing, while a map naming an undeclared image keeps the store's line.
TEST_F(MeshObjectTest, OnlyMaterialsWithAMapAskForAnImage) {
    TestModel model = meshesAndMaterials(1, 0);
    model.materials = {{"bare", ""}, {"mapped", "wood.png"}, {"plain", ""}, {"tiled", "tile.png"}};
    MeshObject asking;
    ASSERT_TRUE(load(asking, services, file(model)));
    EXPECT_EQ(services.asked, (std::vector<std::string>{"wood.png", "tile.png"}));

    ResourceStore store;
    StoreServices storeServices(store);
    MeshObject object;
    testing::internal::CaptureStderr();
    const bool loaded = load(object, storeServices, file(model));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Image 'wood.png' not declared in Resources block\n"
              "Image 'tile.png' not declared in Resources block\n");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(object.parameters().count, 10 + 10 + 4 * 2 + 3 + 3);
}

}  // namespace
