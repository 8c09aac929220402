#pragma once

#include <string>

// Writes a 44.1 kHz Ogg Vorbis file that plays a quiet tone of lowHz up to
// switchSeconds and a loud tone of highHz from then on, up to totalSeconds: where in the
// file a recording begins shows in both pitch and level. False when it cannot be written.
bool writeTwoToneOgg(const std::string& path, double switchSeconds, double totalSeconds,
                     double lowHz, double highHz);
