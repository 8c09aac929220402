#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One event of the Script block as the host received it, with the file line it came from.
// An event of a sub-script carries the line of the Script block's run line that led to it:
// the line that names what the sub-script works on.
struct LineEvent {
    enum class Kind : uint8_t { Set, Ramp, Enable, Disable, Route, Reset, Start, End };

    Kind kind = Kind::Set;
    int8_t pipe = 0;      // Enable, Disable, Route
    int32_t line = 0;     // file line, counted as diagnostics count it
    int32_t object = -1;  // the created object the name reaches; Set, Ramp, Enable, Disable, Reset
    int32_t parameter = -1;  // its place in the object's parameter list; Set, Ramp
    uint32_t fromMs = 0;     // ms of show time; a Set or a one-time event has toMs == fromMs
    uint32_t toMs = 0;
    int32_t target = 0;  // Route: 0 the display, -1 the default buffer, n an n x n buffer
};

// Where a show's declarations and events stand in its script file: a plain record that a
// second reading of the script fills and the checks read.
struct ShowLines {
    struct Declaration {
        std::string name;
        int32_t line = 0;
    };

    std::vector<Declaration> images;      // the Resources block's images, in order
    std::vector<Declaration> buffers;     // its buffers, in order
    std::vector<Declaration> objects;     // every Objects line the host received, in order
    std::vector<Declaration> subScripts;  // name lines of the sub-scripts no run line calls
    std::vector<LineEvent> events;        // in the order the reader sent them
    std::vector<int32_t> levelLines;      // the file lines that follow a level of the music
    // A repeat count that a call passed for a "%" parameter and that is not whole.
    struct PassedCount {
        int32_t line = 0;       // the Script block's run line that led to it
        int32_t countLine = 0;  // the sub-script's line that repeats
        std::string reference;  // "%1"
        std::string count;      // "2.5"
    };
    std::vector<PassedCount> passedCounts;  // each once, in the order the reader met them
};
