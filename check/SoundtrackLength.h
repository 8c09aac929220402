#pragma once

#include <string>

// How long a soundtrack plays, found by decoding it whole through SDL_mixer's sample
// loader on the audio device already open (SDL's silent driver will do). Formats the
// loader cannot decode (tracker modules, MIDI) have no length to tell.
class SoundtrackLength {
public:
    // False when the file cannot be decoded or no device is open.
    static bool measure(const std::string& file, double& seconds);
};
