// The music channel drawn: row 0 of the channel, the spectrum, as 48 bars along the
// bottom (the low notes on the left, where most of the music lies), and row 1, the
// waveform, as a line above them. Edges are soft, so another GPU's rounding moves them
// by a shade, not by a pixel.
const float kBars = 48.0;
const float kShownBins = 0.25;  // the lower quarter of the bins: up to about 5.5 kHz

void mainImage(out vec4 fragColor, in vec2 fragCoord) {
    vec2 uv = fragCoord / iResolution.xy;
    float bar = floor(uv.x * kBars);
    float height = texture2D(iChannel0, vec2((bar + 0.5) / kBars * kShownBins, 0.25)).r * 0.4;
    float across = abs(fract(uv.x * kBars) - 0.5);
    float inBar = (1.0 - smoothstep(0.32, 0.4, across)) * (1.0 - smoothstep(height - 0.01, height, uv.y));
    float wave = 0.6 + (texture2D(iChannel0, vec2(uv.x, 0.75)).r - 0.5) * 0.16;
    float line = 1.0 - smoothstep(0.002, 0.008, abs(uv.y - wave));
    fragColor = vec4(vec3(0.25, 0.75, 1.0) * inBar + vec3(0.9) * line, 1.0);
}
