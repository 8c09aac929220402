// Colour grading with lift, gamma and gain, as a colourist's three wheels: lift moves the
// blacks and leaves white where it is, gain scales the whites and leaves black, gamma
// bends what lies between. Then saturation. A uniform nobody sets is 0, so every control
// is written as its change from neutral: all at 0 leave the picture as it is.
uniform vec3 lift;         // 0.1 raises black to a tenth, white stays
uniform vec3 gamma;        // 0 neutral; 0.2 lightens the middle tones, -0.2 darkens them
uniform vec3 gain;         // 0 neutral; 0.2 is 1.2 times as bright
uniform float saturation;  // 0 neutral; -1 grey, 0.5 half as colourful again

// Reads the channel no further out than its edge texels' centres: past them desktop
// OpenGL's clamp mixes in its black border and WebGL's does not.
vec4 read(vec2 uv) {
    vec2 edge = 0.5 / iChannelResolution[0].xy;
    return texture2D(iChannel0, clamp(uv, edge, 1.0 - edge));
}

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec3 c = read(fragCoord / iResolution.xy).rgb;
    c = (1.0 + gain) * (c + lift * (1.0 - c));
    c = pow(max(c, 0.0), 1.0 / (1.0 + gamma));
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    fragColor = vec4(mix(vec3(grey), c, 1.0 + saturation), 1.0);
}
