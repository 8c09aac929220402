// vesk-render: renders the show in the current folder offline, frame by frame, with the
// engine's own runtime on a clock it sets itself, so every run gives the same pictures.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/vesk-render/FrameRange.h"
#include "tools/vesk-render/OfflineRenderer.h"
#include "tools/vesk-render/PngFile.h"
#include "tools/vesk-render/RenderOptions.h"

namespace {

const int kBarWidth = 40;

void showProgress(uint64_t done, uint64_t total) {
    const int filled = static_cast<int>(done * kBarWidth / total);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %3d%% frame %" PRIu64 "/%" PRIu64, bar.c_str(),
                 static_cast<int>(done * 100 / total), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

std::string framePath(const std::string& folder, uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06" PRIu64 ".png", frame);
    return folder + name;
}

void printJoinCommand(const std::string& folder, const FrameRange& range,
                      const std::string& music) {
    std::printf("Wrote %" PRIu64 " frames to %s/\n", range.frameCount(), folder.c_str());
    std::printf("Join them into a video with:\n  ffmpeg -framerate %d -i '%s/frame-%%06d.png'",
                range.fps, folder.c_str());
    // The music plays in show time: at show time t it is t ms in.
    if (!music.empty()) {
        std::printf(" -ss %.3f -i '%s' -map 0:v -map 1:a -c:a aac -shortest", range.fromMs / 1000.0,
                    music.c_str());
    }
    std::printf(" -c:v libx264 -pix_fmt yuv420p show.mp4\n");
    std::fflush(stdout);
}

bool renderRange(OfflineRenderer& renderer, const RenderOptions& options) {
    FrameRange range;
    range.fps = options.fps;
    range.fromMs = options.hasFrom ? options.fromMs : renderer.startTime();
    if (!options.hasTo && renderer.endTime() == 0) {
        std::fputs("vesk-render: the show has no end time; give --to MS to say where to stop\n",
                   stderr);
        return false;
    }
    range.toMs = options.hasTo ? options.toMs : renderer.endTime();
    if (range.toMs < range.fromMs) {
        std::fprintf(stderr, "vesk-render: nothing to render: the end %u ms is before %u ms\n",
                     range.toMs, range.fromMs);
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(options.out, error);
    std::vector<uint8_t> rgb;
    const uint64_t total = range.frameCount();
    for (uint64_t frame = 0; frame < total; ++frame) {
        renderer.renderAt(range.timeOf(frame), rgb);
        if (!writeRgbPng(framePath(options.out, frame), renderer.width(), renderer.height(), rgb)) {
            return false;
        }
        showProgress(frame + 1, total);
    }
    printJoinCommand(options.out, range, renderer.musicFile());
    return true;
}

bool renderSingle(OfflineRenderer& renderer, const RenderOptions& options) {
    std::vector<uint8_t> rgb;
    renderer.renderAt(options.atMs, rgb);
    return writeRgbPng(options.out, renderer.width(), renderer.height(), rgb);
}

}  // namespace

int main(int argc, char** argv) {
    RenderOptions options;
    if (argc < 2 || !parseRenderOptions(argc, argv, options)) {
        printRenderUsage();
        return 1;
    }
    OfflineRenderer renderer;
    if (!renderer.open()) return 1;
    const bool done =
        options.single ? renderSingle(renderer, options) : renderRange(renderer, options);
    // Like the engine, leave without tearing the show down.
    std::fflush(stdout);
    std::exit(done ? 0 : 1);
}
