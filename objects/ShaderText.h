#pragma once

#include <string>

#include "objects/ShaderScan.h"

// The GLSL the engine wraps around a shader file. One file serves every release: the
// engine puts in front of it what the GL at hand needs (a version line for desktop GLSL,
// a precision for GLSL ES) and the inputs a shader reads, and after it the main() that
// calls the file's mainImage or its own main.
namespace ShaderText {

// Desktop GLSL 1.10 (OpenGL 2.0 and later) or GLSL ES 1.00 (WebGL 1).
enum class Dialect { Desktop, Es100 };

// The dialect the driver's GL_VERSION text asks for: GLSL ES for "OpenGL ES ...".
Dialect dialectOf(const char* glVersion);

// What goes before the file; the compiler's line L of the whole text is the file's line
// L - (lines of the front).
std::string front(Dialect dialect, const ShaderScan& scan);
// What goes after the file: the engine's main().
std::string tail(const ShaderScan& scan);
// The quad's vertex shader: the fixed matrices' transform and the quad's coordinates.
std::string vertex(Dialect dialect);
// Lines a text takes before the next one begins (its line ends).
int linesOf(const std::string& text);

// The engine's inputs, declared in front unless the file declares the name itself at
// global scope: a uniform of the name is the input, anything else the file's own.
constexpr const char* kTime = "iTime";
constexpr const char* kResolution = "iResolution";
constexpr const char* kFrame = "iFrame";
constexpr const char* kChannelResolution = "iChannelResolution";
constexpr const char* kBeat = "beat";
constexpr const char* kTint = "vesk_tint";  // the layer's colour and alpha
// The view's pixels, as iResolution.xy, for the engine's main(): the file may have an
// iResolution of its own.
constexpr const char* kViewSize = "vesk_size";
constexpr int kChannels = 4;
// The soundtrack's levels, 0..1, for a file that uses one of these words without
// declaring it: a uniform the file declares itself is a parameter of its own, as any,
// and a function, constant or variable of the name the file's own.
constexpr int kMusicLevels = 4;
extern const char* const kMusicLevelNames[kMusicLevels];  // bass, mid, treble, level
bool usesMusicLevel(const ShaderScan& scan, const char* name);
// A channel of this name, unless the show declares an image or buffer so named, is the
// music: 512x2, row 0 the spectrum, row 1 the waveform.
constexpr const char* kMusicChannel = "music";
// The spectrum as 512x1 textures: as analysed, with a longer fall-off, and each bin's
// running sum. Bound to the units after the channels, declared in front when used.
constexpr int kSpectrumTextures = 3;
extern const char* const kSpectrumTextureNames[kSpectrumTextures];
constexpr int kFirstSpectrumUnit = kChannels;
// Whether the file uses this spectrum texture as the engine gives it: undeclared, or
// declared as a uniform.
bool usesSpectrum(const ShaderScan& scan, const char* name);
// iChannel0 .. iChannel3, the samplers the channels are bound to.
const char* channelName(int channel);
// channel0 .. channel3, the same channels: a macro for iChannelN unless the file
// declares the name itself, as a sampler the engine binds too.
const char* channelAlias(int channel);
// Whether a uniform of this name is given by the engine rather than a parameter.
bool isEngineInput(const std::string& name);

}  // namespace ShaderText
