// A vignette with film grain: the picture darkens towards its corners, and every pixel
// gets a little noise, new on every frame and the same on every run (it hashes the
// pixel's place and iFrame; no sine, whose precision differs from one GPU to the next).
uniform float darkness;  // 0 none, 1 black corners
uniform float grain;     // 0 none, 0.1 moves a pixel by up to a twentieth either way

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

float hash(vec3 p) {
    p = fract(p * 0.1031);
    p += dot(p, p.zyx + 31.32);
    return fract((p.x + p.y) * p.z);
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec3 c = read(uv).rgb;
    // 0 in the middle, 1 in a corner; the shade begins a third of the way out.
    float fromCentre = length(uv - 0.5) * 1.41421356;
    c *= 1.0 - darkness * smoothstep(0.33, 1.0, fromCentre);
    c += (hash(vec3(fragCoord, float(iFrame))) - 0.5) * grain;
    fragColor = vec4(c, 1.0);
}
