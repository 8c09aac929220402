/*
 * Saves the GLSL source held in kTrails as trails.frag in a given folder. ShowShaders::write
 * supplies the path and text, and writeText does the file work and its error report, whose result
 * goes straight back to the caller.
 */
#include "tools/showgen/ShowShaders.h"

#include <cstdio>
#include <fstream>

namespace {

// The crystal's trails as light: the trail buffer with a halo, its colours parting on
// every beat. With glow and split at 0 it draws the buffer as the layer it replaces did.
const char* const kTrails = R"(// The crystal's trails as light: the trail buffer with a soft halo around it, and its
// colours parting on every beat, most on the beat and almost gone by the next.
uniform float glow;   // how much of the halo is added: 1 as much as the trail itself
uniform float split;  // how far the colours part on a beat, as a share of the view

// Reads the trail no further out than its edge texels' centres, where every OpenGL
// clamps alike.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 shift = (uv - 0.5) * split * exp(-6.0 * fract(beat));
    vec3 trail = vec3(read(uv - shift).r, read(uv).g, read(uv + shift).b);
    // Two rings of six reads, 6 and 14 texels out, turned against each other.
    vec2 texel = 1.0 / iChannelResolution[0].xy;
    vec3 halo = vec3(0.0);
    for (int i = 0; i < 6; i++) {
        float a = float(i) * 1.0471976;
        halo += read(uv + vec2(cos(a), sin(a)) * texel * 6.0).rgb * 0.1;
        halo += read(uv + vec2(cos(a + 0.5236), sin(a + 0.5236)) * texel * 14.0).rgb * 0.0667;
    }
    fragColor = vec4(trail + glow * halo, 1.0);
}
)";

// The folder must already exist, since ofstream creates files but not directories; a failed open
// ends in the same error branch as a failed write. Binary mode keeps the newlines as they stand in
// the literal on every platform.
bool writeText(const std::string& path, const char* text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing before the test matters: the text may still sit in the stream's buffer, and an error
    // while flushing it, such as a full disk, shows in the stream's state only after the close.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "showgen: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool ShowShaders::write(const std::string& dir) {
    return writeText(dir + "/trails.frag", kTrails);
}
