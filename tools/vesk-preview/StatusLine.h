#pragma once

#include <cstdint>
#include <string>

// Everything the window title (and the overlay) tells about the preview, as plain values.
struct PreviewStatus {
    std::string title;      // the show's title; may be empty
    uint32_t timeMs = 0;    // show time
    bool hasTempo = false;  // the script set "bpm", so bars and beats mean something
    int64_t beat = 0;       // whole beats before timeMs
    int32_t beatsPerBar = 4;
    int32_t framesPerSecond = 0;
    int32_t scalePercent = 100;  // the window's size against the show's, when scaled down
    bool paused = false;
    bool loopStartSet = false;
    bool loopEndSet = false;
    uint32_t loopStartMs = 0;
    uint32_t loopEndMs = 0;
    std::string errorPlace;  // "data/script.txt(14)" or "data/script.txt" after a failed load
};

// "First light  #12.3  01:25.500  30 fps  paused  loop 01:20.000-01:28.000", with
// "  50%" after the rate when the window shows the show scaled down, and
// "  script error at data/script.txt(14)" when the last edit did not load.
std::string statusLine(const PreviewStatus& status);
// Minutes, seconds and milliseconds: "01:25.500"; minutes grow past 99 as needed.
std::string clockText(uint32_t timeMs);
// "#bar.beat" as the script writes times: "#12.3".
std::string barBeatText(int64_t beat, int32_t beatsPerBar);
// text as UTF-8, which window titles are: bytes that do not form UTF-8 are read as
// Latin-1, the encoding older editors save in, and each becomes its UTF-8 letter.
std::string utf8Text(const std::string& text);
