// Bloom, first pass: what is brighter than `threshold`, drawn into a small buffer.
// Drawn into a 128 buffer from a 512 one, every pixel covers 4 x 4 texels: four filtered
// reads, one in the middle of each 2 x 2 quarter, average all sixteen, so a bright point
// of one texel still glows.
uniform float threshold;  // 0..1: the brightness where the glow begins

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 texel = 1.0 / iChannelResolution[0].xy;
    vec3 c = (read(uv + vec2(-texel.x, -texel.y)).rgb +
              read(uv + vec2(texel.x, -texel.y)).rgb +
              read(uv + vec2(-texel.x, texel.y)).rgb +
              read(uv + vec2(texel.x, texel.y)).rgb) * 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    // A soft knee rather than a cut, so that nothing pops in as it crosses the threshold.
    fragColor = vec4(c * smoothstep(threshold, threshold + 0.2, brightness), 1.0);
}
