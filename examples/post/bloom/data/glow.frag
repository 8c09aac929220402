// Bloom, second pass: the picture (channel 0) with its bright parts (channel 1, the small
// buffer) blurred by 5 x 5 filtered reads with Gaussian weights and added as light. The
// small buffer is a quarter of the picture's size, so the blur reaches four times as far.
uniform float amount;  // how much light is added: 1 adds the bright parts once
uniform float spread;  // texels of the small buffer between reads; 1 when unset

// Reads a channel of the given size no further out than its edge texels' centres: past
// them desktop OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(sampler2D channel, vec2 size, vec2 uv) {
    vec2 edge = 0.5 / size;
    return texture2D(channel, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 size = iChannelResolution[1].xy;
    vec2 stride = max(spread, 1.0) / size;
    vec3 light = vec3(0.0);
    float total = 0.0;
    for (int y = -2; y <= 2; y++) {
        for (int x = -2; x <= 2; x++) {
            vec2 offset = vec2(float(x), float(y));
            float weight = exp(-0.25 * dot(offset, offset));
            light += read(iChannel1, size, uv + offset * stride).rgb * weight;
            total += weight;
        }
    }
    vec3 scene = read(iChannel0, iChannelResolution[0].xy, uv).rgb;
    fragColor = vec4(scene + light / total * amount, 1.0);
}
