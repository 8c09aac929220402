#include "objects/ShaderText.h"

#include <cstring>

namespace ShaderText {

const char* const kMusicLevelNames[kMusicLevels] = {"bass", "mid", "treble", "level"};
const char* const kSpectrumTextureNames[kSpectrumTextures] = {"texFFT", "texFFTSmoothed",
                                                             "texFFTIntegrated"};

namespace {

const char* const kChannelNames[kChannels] = {"iChannel0", "iChannel1", "iChannel2", "iChannel3"};
const char* const kChannelAliases[kChannels] = {"channel0", "channel1", "channel2", "channel3"};
// The engine's own helpers: the file may declare these names itself, and then has its own.
constexpr const char* kTexture = "texture";
constexpr const char* kFragCoord = "fragCoord";

// Kept to one statement a line so that emscripten's WebGL emulation, which adds its own
// precision line to a fragment shader that has none, finds ours and adds nothing: the
// file's line numbers stay the compiler's minus our front.
const char* const kEsPrecision =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n";

// A file that declares the name at global scope, as anything, has its own: a second
// declaration in front of it would not compile.
void declareUnlessGiven(std::string& text, const ShaderScan& scan, const char* type,
                        const char* name, const char* suffix = "") {
    if (scan.declaresGlobally(name)) return;
    text += std::string("uniform ") + type + " " + name + suffix + ";\n";
}

bool givesFragCoord(const ShaderScan& scan) {
    return !scan.declaresGlobally(kFragCoord);
}

}  // namespace

Dialect dialectOf(const char* glVersion) {
    if (glVersion != nullptr && std::strncmp(glVersion, "OpenGL ES", 9) == 0) return Dialect::Es100;
    return Dialect::Desktop;
}

const char* channelName(int channel) {
    return channel >= 0 && channel < kChannels ? kChannelNames[channel] : "";
}

const char* channelAlias(int channel) {
    return channel >= 0 && channel < kChannels ? kChannelAliases[channel] : "";
}

bool usesMusicLevel(const ShaderScan& scan, const char* name) {
    return scan.uses(name) && !scan.declaresGlobally(name);
}

bool usesSpectrum(const ShaderScan& scan, const char* name) {
    return scan.uses(name) && (scan.declares(name) || !scan.declaresGlobally(name));
}

bool isEngineInput(const std::string& name) {
    for (const char* input :
         {kTime, kResolution, kFrame, kChannelResolution, kBeat, kTint, kViewSize}) {
        if (name == input) return true;
    }
    for (int i = 0; i < kChannels; ++i) {
        if (name == kChannelNames[i] || name == kChannelAliases[i]) return true;
    }
    for (const char* texture : kSpectrumTextureNames) {
        if (name == texture) return true;
    }
    return false;
}

std::string front(Dialect dialect, const ShaderScan& scan) {
    std::string text;
    if (dialect == Dialect::Desktop) {
        text += "#version 110\n";
    } else {
        // Must come before anything but other directives.
        if (scan.usesDerivatives) text += "#extension GL_OES_standard_derivatives : enable\n";
        text += kEsPrecision;
    }
    declareUnlessGiven(text, scan, "vec3", kResolution);
    declareUnlessGiven(text, scan, "float", kTime);
    declareUnlessGiven(text, scan, "int", kFrame);
    declareUnlessGiven(text, scan, "vec3", kChannelResolution, "[4]");
    declareUnlessGiven(text, scan, "float", kBeat);
    for (const char* channel : kChannelNames) declareUnlessGiven(text, scan, "sampler2D", channel);
    for (const char* level : kMusicLevelNames) {
        if (usesMusicLevel(scan, level)) text += std::string("uniform float ") + level + ";\n";
    }
    for (const char* texture : kSpectrumTextureNames) {
        if (scan.uses(texture)) declareUnlessGiven(text, scan, "sampler2D", texture);
    }
    // A file that declares channel0 itself has it bound as iChannel0 is.
    for (int i = 0; i < kChannels; ++i) {
        if (scan.declaresGlobally(kChannelAliases[i])) continue;
        text += std::string("#define ") + kChannelAliases[i] + " " + kChannelNames[i] + "\n";
    }
    // Shared shaders are written for GLSL ES 3.00, whose one lookup is texture().
    if (!scan.declaresGlobally(kTexture)) text += "#define texture texture2D\n";
    text += std::string("uniform vec4 ") + kTint + ";\n";
    text += std::string("uniform vec2 ") + kViewSize + ";\n";
    text += "varying vec2 vesk_uv;\n";
    if (!scan.hasMainImage) {
        // The file's own main runs inside ours; it reads fragCoord as mainImage would.
        // Initialised, so that no compiler warns of our global before the file's errors.
        if (givesFragCoord(scan)) text += "vec2 fragCoord = vec2(0.0);\n";
        text += "#define main vesk_main\n";
    }
    return text;
}

std::string tail(const ShaderScan& scan) {
    if (scan.hasMainImage) {
        return "\nvoid main() {\n"
               "    vec4 color = vec4(0.0, 0.0, 0.0, 1.0);\n"
               "    mainImage(color, vesk_uv * vesk_size);\n"
               "    gl_FragColor = color * vesk_tint;\n"
               "}\n";
    }
    return std::string("\n#undef main\n"
                       "void main() {\n") +
           (givesFragCoord(scan) ? "    fragCoord = vesk_uv * vesk_size;\n" : "") +
           "    vesk_main();\n"
           "    gl_FragColor *= vesk_tint;\n"
           "}\n";
}

std::string vertex(Dialect dialect) {
    // ftransform and gl_MultiTexCoord0 are desktop GLSL; the browser's GL emulation turns
    // them into its own attributes and matrices.
    std::string text = dialect == Dialect::Desktop ? "#version 110\n" : "";
    return text +
           "varying vec2 vesk_uv;\n"
           "void main() {\n"
           "    vesk_uv = gl_MultiTexCoord0.xy;\n"
           "    gl_Position = ftransform();\n"
           "}\n";
}

int linesOf(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        if (c == '\n') ++lines;
    }
    return lines;
}

}  // namespace ShaderText
