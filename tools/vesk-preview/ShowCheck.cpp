#include "tools/vesk-preview/ShowCheck.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MusicPlayer.h"
#include "runtime/Demo.h"
#include "tools/vesk-preview/ShowFiles.h"
#include "tools/vesk-preview/ShowWarnings.h"

namespace {

void finish(MusicPlayer& music) {
    music.release();
    Mix_CloseAudio();
    SDL_Quit();
}

void printWarnings(Demo& show) {
    for (const std::string& warning : showWarnings(show, show.displaySettings())) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    std::fflush(stderr);
}

void printFilesOnce(const Demo& show) {
    std::vector<std::string> printed;
    for (const std::string& file : showFiles(show)) {
        if (std::find(printed.begin(), printed.end(), file) != printed.end()) continue;
        printed.push_back(file);
        std::printf("%s\n", file.c_str());
    }
    std::fflush(stdout);
}

// Reads the show as the engine does and reports on it; musicOpened tells whether the
// soundtrack the show names (if any) could be opened. False when the engine would stop.
bool readShow(Demo& show, MusicPlayer& music, bool& musicOpened) {
    show.setDecodeOnly(true);
    if (!show.loadScript()) return false;
    SDL_putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
    if (SDL_Init(SDL_INIT_AUDIO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    // The engine's own soundtrack steps, on SDL's silent driver: the same files are refused
    // with the same lines, and no sound card or display is needed.
    musicOpened = music.open(show.musicFile());
    if (!show.prepare()) return false;
    // The engine starts playback whatever happened before, so a show whose music did not
    // open gets the mixer's refusal too; music that opened need not play here.
    if (!musicOpened) music.play(0);
    return true;
}

enum class Report { Warnings, Files };

int readAndReport(Report report) {
    Demo show;
    MusicPlayer music;
    bool musicOpened = false;
    const bool playable = readShow(show, music, musicOpened);
    finish(music);
    if (!playable) return 1;
    if (report == Report::Warnings) {
        printWarnings(show);
        return 0;
    }
    const bool musicRead = musicOpened || show.musicFile().empty();
    if (!musicRead || !showFilesLoaded(show)) return 1;
    printFilesOnce(show);
    return 0;
}

}  // namespace

int checkShow() {
    return readAndReport(Report::Warnings);
}

int listShowFiles() {
    return readAndReport(Report::Files);
}
