/*
 * Gives names to the 16-bit ids in chunk headers, shared by the importer, which compares them to
 * pick the chunks it wants, and the seed writer, which builds files from them. The values belong
 * to the file format and cannot be renumbered.
 */
#pragma once

#include <cstdint>

// Chunk identifiers of the 3DS file format that the importer reads.
namespace ChunkId {
constexpr std::uint16_t kMain = 0x4D4D;
// Sought inside the main chunk; without it the load fails.
constexpr std::uint16_t kEditor = 0x3D3D;
constexpr std::uint16_t kMaterial = 0xAFFF;
constexpr std::uint16_t kNamedObject = 0x4000;

// Mesh, light and camera are recognised only as the first chunk behind a named object's name.
constexpr std::uint16_t kMesh = 0x4100;
constexpr std::uint16_t kVertexList = 0x4110;
constexpr std::uint16_t kFaceList = 0x4120;
constexpr std::uint16_t kMaterialGroup = 0x4130;
constexpr std::uint16_t kMappingCoords = 0x4140;
constexpr std::uint16_t kSmoothingGroups = 0x4150;
constexpr std::uint16_t kLocalAxes = 0x4160;

constexpr std::uint16_t kLight = 0x4600;
constexpr std::uint16_t kSpotlight = 0x4610;
constexpr std::uint16_t kLightInnerRange = 0x4659;
constexpr std::uint16_t kLightOuterRange = 0x465A;
constexpr std::uint16_t kCamera = 0x4700;
constexpr std::uint16_t kCameraRanges = 0x4720;

// The float kinds are read as they stand; the byte kinds are divided by 255, so 128 becomes about
// 0.5.
constexpr std::uint16_t kColorF32 = 0x0010;
constexpr std::uint16_t kColorU8 = 0x0011;
constexpr std::uint16_t kColorGammaU8 = 0x0012;
constexpr std::uint16_t kColorGammaF32 = 0x0013;
// A signed 16-bit number divided by 100, so 50 gives 0.5, while the float kind is taken unscaled.
constexpr std::uint16_t kPercentInt = 0x0030;
constexpr std::uint16_t kPercentFloat = 0x0031;

constexpr std::uint16_t kMaterialName = 0xA000;
constexpr std::uint16_t kAmbient = 0xA010;
constexpr std::uint16_t kDiffuse = 0xA020;
constexpr std::uint16_t kSpecular = 0xA030;
constexpr std::uint16_t kShininess = 0xA040;
constexpr std::uint16_t kTransparency = 0xA050;
constexpr std::uint16_t kWireFrame = 0xA085;
constexpr std::uint16_t kShading = 0xA100;
constexpr std::uint16_t kTexture1Map = 0xA200;
constexpr std::uint16_t kTexture2Map = 0xA33A;
constexpr std::uint16_t kOpacityMap = 0xA210;
constexpr std::uint16_t kReflectionMap = 0xA220;
constexpr std::uint16_t kBumpMap = 0xA230;
constexpr std::uint16_t kSpecularMap = 0xA204;
constexpr std::uint16_t kMapFileName = 0xA300;
constexpr std::uint16_t kMapScaleU = 0xA354;
constexpr std::uint16_t kMapScaleV = 0xA356;
constexpr std::uint16_t kMapOffsetU = 0xA358;
constexpr std::uint16_t kMapOffsetV = 0xA35A;
constexpr std::uint16_t kMapRotation = 0xA35C;
}  // namespace ChunkId
