// The preview against the engine, on a copy of the bundled show with a marker (a small
// red square drawn over everything) added, both seen from outside through the window's
// pixels, in one run:
//   BM_VeskStartToFirstFrame   vesk started until its window shows the marker;
//   BM_PreviewReloadToNewFrame a running preview, from the script's change (the marker
//                              turns green or back to red) until the window shows it.
// The reload should take at most half the engine's start. Needs a display (xvfb-run).
//   BM_ReloadMemory            200 readings of the bundled show in one process: resident
//                              memory and live GL textures after the 10th and the 200th.
//   BM_SeekTo60                a jump to 60 s of the bundled show, plain and with T's
//                              trails.
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/support/GlWindow.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"
#include "tools/vesk-preview/PreviewShow.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kTitle = "preview-bench";

// The bundled script with its title replaced and the marker added: declared last among
// the objects, so it is drawn over everything in pipe 0.
std::string markedScript(bool green) {
    std::istringstream in(fileBytes(std::string(VESK_SOURCE_DIR) + "/data/script.txt"));
    std::string out, line, block;
    bool objectsEnded = false;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(' ');
        const std::string trimmed = first == std::string::npos ? "" : line.substr(first);
        if (block == "Header" && trimmed.rfind("title = ", 0) == 0) {
            line = std::string("  title = ") + kTitle;
        }
        if (trimmed == "End" && block == "Objects" && !objectsEnded) {
            out += "  marker = layer (white)\n";
            objectsEnded = true;
        }
        out += line + "\n";
        if (trimmed == "Header" || trimmed == "Resources" || trimmed == "Objects") block = trimmed;
        if (trimmed == "Script") {
            out += std::string("  #0.0 enable (marker)\n  #0.0 marker.zoom = 5\n") +
                   "  #0.0 marker.r = " + (green ? "0" : "1") +
                   "\n  #0.0 marker.g = " + (green ? "1" : "0") + "\n  #0.0 marker.b = 0\n";
        }
    }
    return out;
}

struct BenchShow {
    TempDir dir;
    BenchShow() {
        fs::copy(fs::path(VESK_SOURCE_DIR) / "data", dir.file("data"), fs::copy_options::recursive);
        write(false);
    }
    void write(bool green) const {
        std::ofstream(dir.file("data/script.txt"), std::ios::binary | std::ios::trunc)
            << markedScript(green);
    }
};

bool shows(PreviewWindow& window, bool green) {
    int rgb[3];
    window.pixel(400, 300, rgb);
    return green ? (rgb[0] < 30 && rgb[1] > 220) : (rgb[0] > 220 && rgb[1] < 30);
}

double waitFor(PreviewWindow& window, bool green, Clock::time_point from) {
    for (int tries = 0; tries < 60000 && !shows(window, green); ++tries) usleep(1000);
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_VeskStartToFirstFrame(benchmark::State& state) {
    BenchShow show;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        RunningProgram vesk(VESK_ENGINE, {}, show.dir.path(),
                            {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
        PreviewWindow window;
        if (!window.find(kTitle, 60)) {
            state.SkipWithError("no vesk window");
            break;
        }
        state.SetIterationTime(waitFor(window, false, start));
    }
}
BENCHMARK(BM_VeskStartToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PreviewReloadToNewFrame(benchmark::State& state) {
    BenchShow show;
    RunningProgram preview(VESK_PREVIEW, {}, show.dir.path(),
                           {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
    PreviewWindow window;
    if (!window.find(std::string(kTitle) + "  ", 60)) {
        state.SkipWithError("no preview window");
        return;
    }
    waitFor(window, false, Clock::now());
    bool green = false;
    for (auto _ : state) {
        green = !green;
        usleep(300000);  // apart from the previous save, as a writer's saves are
        const Clock::time_point change = Clock::now();
        show.write(green);
        state.SetIterationTime(waitFor(window, green, change));
    }
}
BENCHMARK(BM_PreviewReloadToNewFrame)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Texture names are handed out upwards; a fresh one bounds the names ever used.
int liveTextures() {
    GLuint probe = 0;
    glGenTextures(1, &probe);
    int live = 0;
    for (GLuint name = 1; name < probe; ++name) live += glIsTexture(name) ? 1 : 0;
    glDeleteTextures(1, &probe);
    return live;
}

void BM_ReloadMemory(benchmark::State& state) {
    GlWindow window;
    if (!window.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    BenchShow show;
    const fs::path back = fs::current_path();
    fs::current_path(show.dir.path());
    for (auto _ : state) {
        PreviewShow preview;
        for (int reading = 1; reading <= 200; ++reading) {
            preview.load();
            preview.drawAt(10000, true);
            glFinish();
            if (reading == 10) {
                state.counters["rss_kb_10"] = static_cast<double>(residentKilobytes());
                state.counters["textures_10"] = liveTextures();
            }
        }
        state.counters["rss_kb_200"] = static_cast<double>(residentKilobytes());
        state.counters["textures_200"] = liveTextures();
    }
    fs::current_path(back);
}
BENCHMARK(BM_ReloadMemory)->Iterations(1)->Unit(benchmark::kSecond);

// A seek to 60 s of the bundled show, in one process: a plain jump (noise and cameras
// replayed over the 3600 frames before, nothing drawn) and T's (the trail's pipe drawn
// too). Each counter is the mean of a few seeks; the reported time is the plain jump's.
void BM_SeekTo60(benchmark::State& state) {
    GlWindow window;
    if (!window.open()) {
        state.SkipWithError("no GL window");
        return;
    }
    BenchShow show;
    const fs::path back = fs::current_path();
    fs::current_path(show.dir.path());
    PreviewShow preview;
    if (!preview.load()) state.SkipWithError("the bundled show did not load");
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    const int kSeeks = 3;
    double plain = 0, trails = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSeeks; ++i) {
            auto begun = Clock::now();
            preview.drawAt(60000, true);
            glFinish();
            plain += seconds(begun);
            begun = Clock::now();
            preview.drawCaughtUp(60000);
            glFinish();
            trails += seconds(begun);
        }
        state.SetIterationTime(plain / kSeeks);
    }
    state.counters["jump_s"] = plain / kSeeks;
    state.counters["trails_s"] = trails / kSeeks;
    fs::current_path(back);
}
BENCHMARK(BM_SeekTo60)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
