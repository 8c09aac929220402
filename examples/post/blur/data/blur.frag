// One pass of a separable Gaussian blur along `direction`. Nine taps of a Gaussian
// (sigma about two texels) read as five: between two texels the texture filter mixes
// them in the ratio of their weights, so one read at the right place gives both. Run it
// twice, across into a buffer and down from that buffer, for the 9 x 9 blur at 10 reads
// a pixel instead of 81.
uniform vec2 direction;  // (1, 0) across, (0, 1) down
uniform float spread;    // texels between taps: 1 is the plain kernel, more blurs wider

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 texel = direction * spread / iChannelResolution[0].xy;
    vec2 near = texel * 1.3846153846;
    vec2 far = texel * 3.2307692308;
    fragColor = read(uv) * 0.2270270270
              + (read(uv + near) + read(uv - near)) * 0.3162162162
              + (read(uv + far) + read(uv - far)) * 0.0702702703;
}
