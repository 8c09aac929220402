#pragma once

#include <cstdint>
#include <string_view>

// The soundtrack's levels a show can follow. The values are stored in track keys, so
// they never change meaning: append, never renumber.
enum class MusicBand : int32_t { Bass = 0, Mid, Treble, Level };

constexpr int32_t kMusicBandCount = 4;

// The names the script uses, by band.
constexpr const char* kMusicBandNames[kMusicBandCount] = {"bass", "mid", "treble", "level"};

// False for a name that is none of kMusicBandNames (compared exactly, lower case).
inline bool findMusicBand(std::string_view name, MusicBand& band) {
    for (int32_t i = 0; i < kMusicBandCount; ++i) {
        if (name == kMusicBandNames[i]) {
            band = static_cast<MusicBand>(i);
            return true;
        }
    }
    return false;
}
