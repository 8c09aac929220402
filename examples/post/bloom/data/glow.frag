// Bloom, second pass: the small buffer of bright parts, blurred by 5 x 5 filtered reads
// with Gaussian weights, as light to add over the picture (blending = 2). The buffer is a
// quarter of the picture's size, so the blur reaches four times as far.
uniform float amount;  // how much light is added: 1 adds the bright parts once
uniform float spread;  // texels of the small buffer between reads; 1 when unset

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 stride = max(spread, 1.0) / iChannelResolution[0].xy;
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int y = -2; y <= 2; y++) {
        for (int x = -2; x <= 2; x++) {
            vec2 offset = vec2(float(x), float(y));
            float weight = exp(-0.25 * dot(offset, offset));
            sum += read(uv + offset * stride).rgb * weight;
            total += weight;
        }
    }
    fragColor = vec4(sum / total * amount, 1.0);
}
