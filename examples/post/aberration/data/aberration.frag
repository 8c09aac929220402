// Chromatic aberration: a cheap lens parts the colours towards its rim. Red is read a
// little further out from the centre and blue as far further in, by the square of the
// distance from the centre; green stays, so the picture keeps its place and its middle.
uniform float amount;  // the shift at a corner, as a share of the view: 0.01 is 1%

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    vec2 fromCentre = uv - 0.5;
    // |fromCentre|^2 is 0.5 at a corner, so the shift there is amount along the diagonal.
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * 2.0 * amount;
    fragColor = vec4(read(uv - shift).r, read(uv).g,
                     read(uv + shift).b, 1.0);
}
