#pragma once

// The shows and times the frame tests hold the page at, with vesk-render's frame of each
// made beforehand: layers with blending, a picture with alpha zoomed and turned over
// another, a buffer with feedback (frames drawn before matter), a lit model with a
// sphere-mapped material; shader layers: a bloom (three pipes, two shaders, additive),
// grain that changes with every frame drawn (iFrame) and a feedback warp; text in a font
// of the show's, its letters drawing together, typed out and waving along a scroller.
struct WebFrameTime {
    const char* show;  // a folder under examples/, or "picture", which the maker writes
    unsigned timeMs;
};

constexpr WebFrameTime kWebFrameTimes[] = {
    {"blending", 1000},    {"picture", 700},        {"trails", 1500},
    {"trails", 2600},      {"model", 1000},         {"model", 2500},
    {"post/bloom", 2000},  {"post/vignette", 2000}, {"post/feedback", 2000},
    {"text", 1000},        {"text", 3500},
};

// The times the levels test holds the page at, on the show "levels" that the maker writes:
// the bundled show's bass, mid and treble as the red, green and blue of the whole frame,
// on and between the kicks, in the break and when the bass comes back.
constexpr unsigned kWebLevelTimes[] = {1000, 1130, 1250, 5500};
