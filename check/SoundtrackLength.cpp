#include "check/SoundtrackLength.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include "platform/RegularFile.h"

namespace {

int bytesPerSample(Uint16 format) {
    return (format & 0xFF) / 8;  // SDL audio formats keep the bit size in their low byte
}

}  // namespace

bool SoundtrackLength::measure(const std::string& file, double& seconds) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return false;
    // The loader opens the file itself: a named pipe or a device would hold it for ever.
    if (RegularFile::check(file) == RegularFile::Result::NotAFile) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) return false;
    const double bytesPerSecond =
        static_cast<double>(frequency) * channels * bytesPerSample(format);
    seconds = bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
    Mix_FreeChunk(chunk);
    return bytesPerSecond > 0.0;
}
