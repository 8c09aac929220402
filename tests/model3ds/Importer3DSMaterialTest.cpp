// Materials with their maps, colour and percentage chunks, lights and cameras.
#include <gtest/gtest.h>

#include <cmath>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/ChunkWriter.h"
#include "tests/model3ds/MessageLog.h"

namespace {

// A file whose editor chunk holds what write adds.
template <class Write>
std::vector<unsigned char> Editor(Write write) {
    // The callback runs while the editor chunk is still open, so it must close each chunk it
    // begins. The two End calls after it then close the editor and main chunks; an unbalanced
    // callback would make them close the wrong ones.
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    write(w);
    w.End().End();
    return w.Bytes();
}

// Log lines are compared with these texts in full, so a change of wording in the importer has to
// be made here as well.
const char* const kNotColor = "Importer3DS::ReadColor - error this is not a color chunk";
const char* const kNotPercent =
    "Importer3DS::ReadPercentage - error, the chunk is not a percentage chunk";

}  // namespace

// With nothing but a name in the material chunk, every other property keeps its starting value.
// Other tests build on these values when a bad or absent chunk is expected to change nothing.
TEST(Importer3DSMaterial, NameOnlyMaterialHasTheDefaults) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Plain").End().End();
    }));
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MaterialCount(), 1);
    const ModelMaterial& mat = m.model.MaterialAt(0);
    EXPECT_EQ(mat.Name(), "Plain");
    EXPECT_EQ(mat.Id(), 0);
    EXPECT_EQ(mat.Diffuse().r + mat.Diffuse().g + mat.Ambient().b + mat.Specular().g, 0.0f);
    EXPECT_EQ(mat.Shininess(), 0.0f);
    EXPECT_EQ(mat.Transparency(), 0.0f);
    // The same 2 remains in ShadingAndWireFrame when a shading chunk holds an unusable value.
    EXPECT_EQ(mat.Shading(), 2);
    // Covers the Reflection slot too. Unit scale with zero offset and rotation leaves mapping
    // coordinates as they are.
    for (int slot = 0; slot < kMapSlotCount; ++slot) {
        const MaterialMap& map = mat.Map(static_cast<MapSlot>(slot));
        EXPECT_STREQ(map.fileName, "");
        EXPECT_EQ(map.strength, 0.0f);
        EXPECT_EQ(map.scaleU, 1.0f);
        EXPECT_EQ(map.scaleV, 1.0f);
        EXPECT_EQ(map.offsetU + map.offsetV + map.rotation, 0.0f);
    }
    // Comparing addresses shows that the lookup hands out the stored material itself. The
    // shortened name checks that a prefix is no match and that a miss gives null.
    EXPECT_EQ(m.model.MaterialByName("Plain"), &mat);
    EXPECT_EQ(m.model.MaterialByName("Plai"), nullptr);
}

// Each case puts one chunk inside a diffuse holder. The four colour kinds must be decoded
// silently; a chunk of another kind must be reported once and leave the colour black.
TEST(Importer3DSMaterial, ColourChunksOfEveryKind) {
    struct Case {
        std::uint16_t id;
        std::vector<unsigned char> payload;
        ColorRGB expected;
        bool reported;
    };
    // Byte colours are divided by 255, so 51 becomes 0.2. Float colours are little-endian and
    // taken as stored: 0, 0, 0, 0x3F is 0.5. They are not clamped, which is why 2 and -1 come back
    // unchanged.
    const std::vector<Case> cases = {
        {ChunkId::kColorU8, {255, 128, 0}, {1.0f, 128 / 255.0f, 0.0f}, false},
        {ChunkId::kColorGammaU8, {0, 51, 255}, {0.0f, 0.2f, 1.0f}, false},
        {ChunkId::kColorF32,
         {0, 0, 0, 0x3F, 0, 0, 0x80, 0x3F, 0, 0, 0x00, 0x40},
         {0.5f, 1, 2},
         false},
        {ChunkId::kColorGammaF32, {0, 0, 0x80, 0xBF, 0, 0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0}, false},
        {ChunkId::kPercentInt, {50, 0}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        LoadedModel m(Editor([&](ChunkWriter& w) {
            w.Begin(ChunkId::kMaterial).Begin(ChunkId::kDiffuse).Begin(c.id);
            for (unsigned char b : c.payload) w.U8(b);
            w.End().End().End();
        }));
        // The material is kept even in the case whose colour cannot be read.
        ASSERT_EQ(m.model.MaterialCount(), 1);
        const ColorRGB& d = m.model.MaterialAt(0).Diffuse();
        EXPECT_FLOAT_EQ(d.r, c.expected.r);
        EXPECT_FLOAT_EQ(d.g, c.expected.g);
        EXPECT_FLOAT_EQ(d.b, c.expected.b);
        EXPECT_EQ(m.log.lines.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(m.log.lines[0], kNotColor);
        }
    }
}

// Writes the same whole-number percentage to shininess, transparency and the bump map. All are
// divided by 100, but the first two are then held to 0..1: 150 gives 1.0 there and 1.5 as map
// strength, and -20 gives 0 and -0.2.
TEST(Importer3DSMaterial, PercentagesClampForShininessButNotForMapStrength) {
    struct Case {
        std::int16_t percent;
        float shininess;
        float strength;
    };
    for (const Case& c : {Case{100, 1.0f, 1.0f}, Case{150, 1.0f, 1.5f}, Case{-20, 0.0f, -0.2f},
                          Case{-50, 0.0f, -0.5f}, Case{35, 0.35f, 0.35f}}) {
        SCOPED_TRACE(c.percent);
        LoadedModel m(Editor([&](ChunkWriter& w) {
            w.Begin(ChunkId::kMaterial).Percent(ChunkId::kShininess, c.percent);
            w.Percent(ChunkId::kTransparency, c.percent);
            w.Begin(ChunkId::kBumpMap).Begin(ChunkId::kPercentInt).I16(c.percent).End().End();
            w.End();
        }));
        ASSERT_EQ(m.model.MaterialCount(), 1);
        const ModelMaterial& mat = m.model.MaterialAt(0);
        EXPECT_FLOAT_EQ(mat.Shininess(), c.shininess);
        // Transparency follows the same clamping as shininess, so one expected value serves both.
        EXPECT_FLOAT_EQ(mat.Transparency(), c.shininess);
        EXPECT_FLOAT_EQ(mat.Map(MapSlot::Bump).strength, c.strength);
    }
}

// A float percentage is already a fraction: 0.25 is stored as it is, without the division by 100
// that whole-number percentages get.
TEST(Importer3DSMaterial, FloatPercentagesAndWrongHolders) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kMaterial);
        w.Begin(ChunkId::kTransparency).Begin(ChunkId::kPercentFloat).F32(0.25f).End().End();
        // A colour where a percentage belongs: shininess stays at its default 0 and the mismatch
        // is logged.
        w.Begin(ChunkId::kShininess).Begin(ChunkId::kColorU8).U8(1).U8(2).U8(3).End().End();
        w.Begin(ChunkId::kTexture1Map).Begin(ChunkId::kPercentFloat).F32(0.5f).End().End();
        w.Begin(ChunkId::kMaterial).End();  // nested material: an unknown sub-chunk here
        w.End();
    }));
    ASSERT_EQ(m.model.MaterialCount(), 1);
    const ModelMaterial& mat = m.model.MaterialAt(0);
    EXPECT_FLOAT_EQ(mat.Transparency(), 0.25f);
    EXPECT_EQ(mat.Shininess(), 0.0f);
    EXPECT_EQ(mat.Map(MapSlot::Texture1).strength, 0.0f);  // float strength is not read
    // Exactly one line, from the shininess holder. Neither the float map strength nor the nested
    // material is reported.
    EXPECT_EQ(m.log.lines, std::vector<std::string>{kNotPercent});
}

// Fills five map slots with values that partly depend on the slot number, so a map stored in the
// wrong slot shows up as a wrong strength, name or U scale.
TEST(Importer3DSMaterial, MapsFillTheirSlots) {
    // The two arrays are parallel: the chunk id at position i must fill the slot at position i.
    // Keep their order in step when adding a map.
    const std::uint16_t mapIds[] = {ChunkId::kTexture1Map, ChunkId::kTexture2Map,
                                    ChunkId::kOpacityMap, ChunkId::kBumpMap, ChunkId::kSpecularMap};
    const MapSlot slots[] = {MapSlot::Texture1, MapSlot::Texture2, MapSlot::Opacity, MapSlot::Bump,
                             MapSlot::Specular};
    LoadedModel m(Editor([&](ChunkWriter& w) {
        w.Begin(ChunkId::kMaterial);
        for (int i = 0; i < 5; ++i) {
            w.Begin(mapIds[i])
                .Begin(ChunkId::kPercentInt)
                .I16(static_cast<std::int16_t>(10 * i))
                .End();
            w.Begin(ChunkId::kMapFileName).ZString("MAP" + std::to_string(i) + ".TGA").End();
            w.Begin(ChunkId::kMapScaleU).F32(2.0f + i).End();
            w.Begin(ChunkId::kMapScaleV).F32(3.0f).End();
            w.Begin(ChunkId::kMapOffsetU).F32(0.5f).End();
            w.Begin(ChunkId::kMapOffsetV).F32(-0.5f).End();
            w.Begin(ChunkId::kMapRotation).F32(45.0f).End();
            w.End();
        }
        // A second chunk for a slot that is already filled. It carries just a file name, so it
        // replaces the name while the strength, scale, offset and rotation read earlier stay, as
        // the loop below checks for i = 1.
        w.Begin(ChunkId::kTexture2Map).Begin(ChunkId::kMapFileName);
        w.ZString("ABCDEFGHIJKLMNOPQRSTUVWXY").End().End();  // 25 characters
        w.End();
    }));
    ASSERT_EQ(m.model.MaterialCount(), 1);
    const ModelMaterial& mat = m.model.MaterialAt(0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const MaterialMap& map = mat.Map(slots[i]);
        // The percentage written was 10 * i, so slot 3 expects 0.3. The division rounds, hence the
        // tolerant comparison; the values below are stored as written and can be compared exactly.
        EXPECT_FLOAT_EQ(map.strength, 0.1f * i);
        // Slot 1 had its name replaced by the 25-character one, which is checked after the loop.
        if (i != 1) {
            EXPECT_EQ(std::string(map.fileName), "MAP" + std::to_string(i) + ".TGA");
        }
        EXPECT_EQ(map.scaleU, 2.0f + i);
        EXPECT_EQ(map.scaleV, 3.0f);
        EXPECT_EQ(map.offsetU, 0.5f);
        EXPECT_EQ(map.offsetV, -0.5f);
        EXPECT_EQ(map.rotation, 45.0f);
    }
    EXPECT_STREQ(mat.Map(MapSlot::Texture2).fileName, "ABCDEFGHIJKLMNOPQRS");  // 19 kept
    EXPECT_STREQ(mat.Map(MapSlot::Reflection).fileName, "");
}

// Chunks take effect in file order. Wire-frame sets the shading to 0, a usable shading value
// replaces what is there, and an unusable one changes nothing: 7 leaves the default 2, while 9
// after a wire-frame chunk leaves 0.
TEST(Importer3DSMaterial, ShadingAndWireFrame) {
    struct Case {
        std::vector<int> shading;  // -1 stands for a wire-frame chunk
        int expected;
    };
    const std::vector<Case> cases = {{{0}, 0},     {{3}, 3},     {{4}, 4},    {{7}, 2},
                                     {{3, -1}, 0}, {{-1, 1}, 1}, {{-1, 9}, 0}};
    for (const Case& c : cases) {
        LoadedModel m(Editor([&](ChunkWriter& w) {
            w.Begin(ChunkId::kMaterial);
            for (int s : c.shading) {
                // The marker has to be caught before the cast below, which would turn -1 into a
                // shading value of 65535.
                if (s < 0) {
                    w.Begin(ChunkId::kWireFrame).End();
                } else {
                    w.Begin(ChunkId::kShading).U16(static_cast<std::uint16_t>(s)).End();
                }
            }
            w.End();
        }));
        ASSERT_EQ(m.model.MaterialCount(), 1);
        EXPECT_EQ(m.model.MaterialAt(0).Shading(), c.expected) << c.shading.size();
    }
}

// Three materials that differ in their reflection map. One without a file-name chunk costs the
// whole material, yet the load succeeds and the materials around it are kept.
TEST(Importer3DSMaterial, ReflectionMapsAndDroppedMaterials) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Auto").End();
        w.Begin(ChunkId::kReflectionMap).Begin(ChunkId::kPercentInt).I16(150).End();
        w.Begin(ChunkId::kMapFileName).ZString("").End().End().End();

        // The reflection map has a strength and a scale but no file-name chunk, which is what the
        // importer reports as the expected chunk not found.
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Broken").End();
        w.Begin(ChunkId::kReflectionMap).Begin(ChunkId::kPercentInt).I16(50).End();
        w.Begin(ChunkId::kMapScaleU).F32(1).End().End().End();

        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Named").End();
        w.Begin(ChunkId::kReflectionMap).Begin(ChunkId::kPercentInt).I16(20).End();
        w.Begin(ChunkId::kMapFileName).ZString("SKY.TGA").End().End().End();
    }));
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MaterialCount(), 2);
    EXPECT_EQ(m.model.MaterialAt(0).Name(), "Auto");
    EXPECT_STREQ(m.model.MaterialAt(0).Map(MapSlot::Reflection).fileName, "auto");
    // Reflection strength is left unclamped like that of the other maps: 150 percent gives 1.5.
    EXPECT_FLOAT_EQ(m.model.MaterialAt(0).Map(MapSlot::Reflection).strength, 1.5f);
    EXPECT_EQ(m.model.MaterialAt(1).Name(), "Named");
    // Ids number the materials that are kept, so the dropped one leaves no gap and an id still
    // equals a position.
    EXPECT_EQ(m.model.MaterialAt(1).Id(), 1);
    // The name SKY.TGA from the file is not stored in the slot.
    EXPECT_STREQ(m.model.MaterialAt(1).Map(MapSlot::Reflection).fileName, "");
    EXPECT_EQ(m.log.lines, std::vector<std::string>{
                               "Importer3DS::ReadMaterial - error, expected chunk not found"});
}

// The same two colours, red and then green, are put in a material's diffuse holder and in a light.
// The holder stops after the first and stays red; the light applies each colour it meets, so the
// last one wins and it ends up green.
TEST(Importer3DSMaterial, ColourHolderReadsOnlyItsFirstColour) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kDiffuse);
        w.Begin(ChunkId::kColorU8).U8(255).U8(0).U8(0).End();
        w.Begin(ChunkId::kColorGammaU8).U8(0).U8(255).U8(0).End().End().End();
        // A light's position comes as three bare floats straight after the chunk header, ahead of
        // its sub-chunks.
        w.Begin(ChunkId::kNamedObject).ZString("Lamp").Begin(ChunkId::kLight).Floats({1, 2, 3});
        w.Begin(ChunkId::kColorU8).U8(255).U8(0).U8(0).End();
        w.Begin(ChunkId::kColorGammaU8).U8(0).U8(255).U8(0).End().End().End();
    }));
    ASSERT_EQ(m.model.MaterialCount(), 1);
    ASSERT_EQ(m.model.LightCount(), 1);
    EXPECT_EQ(m.model.MaterialAt(0).Diffuse().r, 1.0f);
    EXPECT_EQ(m.model.LightAt(0).Color().g, 1.0f);
    EXPECT_EQ(m.model.LightAt(0).Color().r, 0.0f);
}

// The first light has just a position and a colour, which shows the defaults for the rest; the
// second sets the spotlight and range values.
TEST(Importer3DSLight, OmniAndSpotLights) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kNamedObject).ZString("Omni").Begin(ChunkId::kLight).Floats({1, 2, 3});
        w.Begin(ChunkId::kColorF32).Floats({0.5f, 0.25f, 1}).End().End().End();
        w.Begin(ChunkId::kNamedObject).ZString("Spot").Begin(ChunkId::kLight).Floats({0, 0, 9});
        // The five floats are the target's x, y and z, then hotspot and falloff.
        w.Begin(ChunkId::kSpotlight).Floats({0, 0, -1, 20, 40}).End();
        w.Begin(ChunkId::kLightInnerRange).F32(5).End();
        w.Begin(ChunkId::kLightOuterRange).F32(50).End().End().End();
    }));
    ASSERT_EQ(m.model.LightCount(), 2);
    const ModelLight& omni = m.model.LightAt(0);
    EXPECT_EQ(omni.Name(), "Omni");
    EXPECT_EQ(omni.Position().y, 2.0f);
    EXPECT_EQ(omni.Color().g, 0.25f);
    // Without a spotlight chunk, hotspot, falloff and target stay at zero, while the ranges below
    // start at 100 and 1000.
    EXPECT_EQ(omni.Hotspot() + omni.Falloff() + omni.Target().z, 0.0f);
    EXPECT_EQ(omni.InnerRange(), 100.0f);
    EXPECT_EQ(omni.OuterRange(), 1000.0f);
    const ModelLight* spot = m.model.LightByName("Spot");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->Target().z, -1.0f);
    EXPECT_EQ(spot->Hotspot(), 20.0f);
    EXPECT_EQ(spot->Falloff(), 40.0f);
    EXPECT_EQ(spot->InnerRange(), 5.0f);
    EXPECT_EQ(spot->OuterRange(), 50.0f);
}

// A camera chunk starts with eight floats: position, target, bank and lens. The lens is turned
// into a field of view, and 48 giving 50 fits the usual 3DS conversion 2400 / lens.
TEST(Importer3DSCamera, LensGivesTheFieldOfView) {
    LoadedModel m(Editor([](ChunkWriter& w) {
        w.Begin(ChunkId::kNamedObject).ZString("Cam").Begin(ChunkId::kCamera);
        // The optional ranges chunk follows the eight floats and holds the near plane, then the
        // far plane.
        w.Floats({1, 2, 3, 4, 5, 6, 7.5f, 48}).Begin(ChunkId::kCameraRanges).Floats({2, 500});
        w.End().End().End();
        w.Begin(ChunkId::kNamedObject).ZString("NoLens").Begin(ChunkId::kCamera);
        w.Floats({0, 0, 0, 0, 0, 1, 0, 0}).End().End();
    }));
    ASSERT_EQ(m.model.CameraCount(), 2);
    const ModelCamera& cam = m.model.CameraAt(0);
    EXPECT_EQ(cam.Name(), "Cam");
    EXPECT_EQ(cam.Position().x, 1.0f);
    EXPECT_EQ(cam.Target().z, 6.0f);
    EXPECT_EQ(cam.Bank(), 7.5f);
    EXPECT_FLOAT_EQ(cam.Fov(), 50.0f);
    EXPECT_EQ(cam.NearPlane(), 2.0f);
    EXPECT_EQ(cam.FarPlane(), 500.0f);
    // A lens of 0 keeps the default field of view instead of an infinite one.
    EXPECT_EQ(m.model.CameraAt(1).Fov(), 80.0f);
    // The second camera has no ranges chunk, so both planes keep their defaults.
    EXPECT_EQ(m.model.CameraAt(1).NearPlane(), 10.0f);
    EXPECT_EQ(m.model.CameraAt(1).FarPlane(), 10000.0f);
}
