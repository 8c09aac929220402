// A feedback warp: the buffer's last picture, a little zoomed, turned and faded, so that
// whatever is drawn over it leaves a trail that spirals. Draw it first in a pipe routed
// into the buffer it reads, then what moves, then capture the pipe into that buffer.
uniform float grow;    // per frame: 0.02 brings the old picture 2% nearer
uniform float turn;    // degrees per frame, counter-clockwise
uniform float fade;    // per frame: 0.05 keeps 95% of the old picture
uniform float aspect;  // the view's width over its height (the buffer is square); 1 when unset

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    float wide = aspect > 0.0 ? aspect : 1.0;
    // Into view units, where a turn is round, then back into the buffer's.
    vec2 p = (fragCoord / iResolution.xy - 0.5) * vec2(wide, 1.0);
    float a = radians(turn);
    p = mat2(cos(a), -sin(a), sin(a), cos(a)) * p / (1.0 + grow);
    vec3 old = read(p / vec2(wide, 1.0) + 0.5).rgb;
    fragColor = vec4(old * (1.0 - fade), 1.0);
}
