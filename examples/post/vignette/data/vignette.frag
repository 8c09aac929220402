// A vignette with film grain: the picture darkens towards its corners, and every pixel
// gets a little noise, new on every frame and the same on every run and every GPU: the
// hash works on whole numbers below 2^24, which every float holds exactly, so no
// rounding of the GPU's own can change it (a hash of sines would).
uniform float darkness;  // 0 none, 1 black corners
uniform float grain;     // 0 none, 0.1 moves a pixel by up to a twentieth either way

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

// x modulo 289 for a whole x below 2^22; the half keeps floor() off the exact multiples.
float mod289(float x) {
    return x - floor((x + 0.5) * (1.0 / 289.0)) * 289.0;
}

// A permutation of 0 .. 288, as in Ashima Arts' noise.
float permute(float x) {
    return mod289((34.0 * x + 1.0) * x);
}

// 0 .. 1 for whole numbers p.
float hash(vec3 p) {
    float h = permute(mod289(p.x));
    h = permute(mod289(h + mod289(p.y)));
    h = permute(mod289(h + mod289(p.z)));
    return h / 288.0;
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec3 c = read(uv).rgb;
    // 0 in the middle, 1 in a corner; the shade begins a third of the way out.
    float fromCentre = length(uv - 0.5) * 1.41421356;
    c *= 1.0 - darkness * smoothstep(0.33, 1.0, fromCentre);
    c += (hash(vec3(floor(fragCoord), float(iFrame))) - 0.5) * grain;
    fragColor = vec4(c, 1.0);
}
