// vesk-render: renders the show in the current folder offline, frame by frame, with the
// engine's own runtime on a clock it sets itself, so every run gives the same pictures.
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/SdlExit.h"
#include "platform/RegularFile.h"
#include "tools/vesk-render/DiscardSink.h"
#include "tools/vesk-render/FramePlan.h"
#include "tools/vesk-render/FrameRun.h"
#include "tools/vesk-render/Interruption.h"
#include "tools/vesk-render/OfflineRenderer.h"
#include "tools/vesk-render/OutputPaths.h"
#include "tools/vesk-render/PngEncoder.h"
#include "tools/vesk-render/PngFrameSink.h"
#include "tools/vesk-render/Refuse.h"
#include "tools/vesk-render/RenderOptions.h"
#include "tools/vesk-render/ShellQuote.h"
#include "tools/vesk-render/VideoSink.h"

namespace {

namespace fs = std::filesystem;
using Mode = RenderOptions::Mode;

// Compression beside drawing: one worker per core is all they can use.
int pngWorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void printSummary(const FramePlan& plan, double seconds) {
    std::printf("Rendered %" PRIu64 " frames in %.3f s (%.2f frames per second)\n",
                plan.frameCount(), seconds,
                seconds > 0 ? static_cast<double>(plan.frameCount()) / seconds : 0.0);
}

void printJoinCommand(const std::string& folder, const FramePlan& plan, const std::string& music) {
    std::printf("Wrote %" PRIu64 " frames to %s/\n", plan.frameCount(), folder.c_str());
    std::printf("Join them into a video with:\n  ffmpeg -framerate %d -start_number %" PRIu64
                " -i %s",
                plan.grid.framesPerSecond(), plan.firstFrame,
                ShellQuote::quote(folder + "/frame-%06d.png").c_str());
    // The music plays in show time: at show time t it is t ms in.
    if (!music.empty()) {
        std::printf(" -ss %.3f -i %s -map 0:v -map 1:a -c:a aac -shortest",
                    plan.grid.secondsOf(plan.firstFrame), ShellQuote::quote(music).c_str());
    }
    std::printf(" -c:v libx264 -pix_fmt yuv420p show.mp4\n");
}

bool renderFrames(OfflineRenderer& renderer, const RenderOptions& options, const FramePlan& plan) {
    if (!OutputPaths::makeFolder(options.out)) return false;
    if (!FrameRun::drawFramesBefore(renderer, plan)) return false;
    PngFrameSink sink(options.out, renderer.width(), renderer.height());
    double seconds = 0;
    if (!FrameRun::writeFrames(renderer, plan, sink, pngWorkerCount(), seconds)) return false;
    printSummary(plan, seconds);
    printJoinCommand(options.out, plan, renderer.musicFile());
    return true;
}

bool renderVideo(OfflineRenderer& renderer, const RenderOptions& options, const FramePlan& plan,
                 const std::string& ffmpeg) {
    VideoJob job;
    job.width = renderer.width();
    job.height = renderer.height();
    job.fps = options.fps;
    job.quality = options.quality;
    job.music = renderer.musicFile();
    job.musicFromSeconds = plan.grid.secondsOf(plan.firstFrame);
    job.seconds = static_cast<double>(plan.frameCount()) / options.fps;
    job.output = options.video;
    VideoSink sink(ffmpeg, *VideoFormat::forFile(options.video), job);
    if (!FrameRun::drawFramesBefore(renderer, plan)) return false;
    if (!sink.start()) return false;
    const auto begun = std::chrono::steady_clock::now();
    double seconds = 0;
    // One worker: frames go down the one pipe in order anyway.
    const bool drawn = FrameRun::writeFrames(renderer, plan, sink, 1, seconds);
    if (Interruption::caught()) {
        sink.abandon();
        return false;
    }
    if (!sink.finish(drawn)) return false;
    // The video is done once ffmpeg has encoded the frames it still held.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    printSummary(plan, seconds);
    std::printf("Wrote %s: %" PRIu64 " frames, %.3f s\n", options.video.c_str(), plan.frameCount(),
                job.seconds);
    return true;
}

bool renderDiscarded(OfflineRenderer& renderer, const FramePlan& plan) {
    if (!FrameRun::drawFramesBefore(renderer, plan)) return false;
    DiscardSink sink;
    double seconds = 0;
    if (!FrameRun::writeFrames(renderer, plan, sink, 1, seconds)) return false;
    printSummary(plan, seconds);
    return true;
}

bool renderStill(OfflineRenderer& renderer, const RenderOptions& options, const FramePlan& plan,
                 uint32_t atMs) {
    if (!FrameRun::drawFramesBefore(renderer, plan)) return false;
    std::vector<uint8_t> rgb(renderer.frameBytes());
    renderer.renderAt(atMs, rgb.data());
    if (Interruption::caught()) return false;
    std::vector<uint8_t> filtered, png;
    if (!PngEncoder::encode(rgb.data(), renderer.width(), renderer.height(), filtered, png)) {
        std::fprintf(stderr, "vesk-render: cannot encode the frame as PNG\n");
        return false;
    }
    return PngFrameSink::writeFile(options.out, png);
}

// A still is PNG bytes whatever its name: a name that promises another format is refused
// rather than given PNG bytes under it.
bool checkStillName(const std::string& out) {
    const std::string extension = fs::path(out).extension().string();
    if (extension.size() == 4 && strncasecmp(extension.c_str(), ".png", 4) == 0) return true;
    return refuse("--at writes a PNG picture; name it .png, not " + out);
}

// Frames go into a folder. A name that reads as one picture or video file (x.png, x.jpg,
// x.mp4) and is not a folder already was meant for --at or --video: a folder of frames
// under it would be a surprise.
bool checkFramesFolderName(const std::string& out) {
    const std::string extension = fs::path(out).extension().string();
    std::error_code error;
    if (extension.empty() || fs::is_directory(out, error)) return true;
    for (const char* fileKind : {".png", ".jpg", ".jpeg", ".bmp", ".gif", ".tga", ".webp",
                                 ".mp4", ".mkv", ".webm", ".avi", ".mov"}) {
        if (strcasecmp(extension.c_str(), fileKind) == 0) {
            return refuse("--out DIR writes numbered PNG frames into a folder, not into " + out +
                          "; for one picture give --at TIME --out FILE.png, for a video --video FILE");
        }
    }
    return true;
}

// What can be checked before a window opens: the outputs can be written, and ffmpeg
// is there when a video is asked for.
bool checkOutputs(const RenderOptions& options, std::string& ffmpeg) {
    switch (options.mode) {
        case Mode::Video:
            if (VideoFormat::forFile(options.video) == nullptr) {
                return refuse("cannot tell the video format of " + options.video + "; name it " +
                              VideoFormat::knownExtensions());
            }
            if (!FfmpegProcess::find(ffmpeg)) {
                return refuse(
                    "--video needs the ffmpeg program: install it (Debian package "
                    "ffmpeg), or write PNG frames with --out DIR");
            }
            return OutputPaths::checkFile(options.video) &&
                   OutputPaths::checkNameLength(options.video, VideoSink::partName(options.video));
        case Mode::Still:
            return OutputPaths::checkFile(options.out) && checkStillName(options.out) &&
                   OutputPaths::checkNameLength(options.out, options.out);
        case Mode::Frames:
            return checkFramesFolderName(options.out) && OutputPaths::checkFolder(options.out);
        default:
            return true;
    }
}

// ffmpeg reads the soundtrack too: a named pipe or a device would hold it for ever.
bool checkSoundtrack(const std::string& music) {
    if (music.empty()) return true;
    if (RegularFile::check(music) == RegularFile::Result::NotAFile) {
        return refuse("cannot read the soundtrack " + music +
                      ": it is not a regular file (a named pipe or a device)");
    }
    const int file = open(music.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return refuse("cannot read the soundtrack " + music + ": " + std::strerror(errno));
    close(file);
    return true;
}

// The videos' pictures are 4:2:0, which halves both sides: an odd side has no encoding.
bool checkVideoSize(const OfflineRenderer& renderer) {
    const int32_t width = renderer.plannedWidth();
    const int32_t height = renderer.plannedHeight();
    if (width % 2 == 0 && height % 2 == 0) return true;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return refuse("a video needs an even width and height; the frames would be " + size +
                  " (give --size with even numbers)");
}

bool render(OfflineRenderer& renderer, const RenderOptions& options, const RenderTimes& times,
            const std::string& ffmpeg) {
    FramePlan plan;
    plan.wholeCatchUp = options.wholeCatchUp;
    const uint32_t startMs = renderer.startTime();
    const uint32_t endMs = renderer.endTime();
    if (options.mode == Mode::Still) {
        return FramePlan::forStill(options, times, startMs, endMs, plan) &&
               renderStill(renderer, options, plan, times.atMs);
    }
    if (!FramePlan::forRange(options, times, startMs, endMs, plan)) return false;
    switch (options.mode) {
        case Mode::Video:
            return renderVideo(renderer, options, plan, ffmpeg);
        case Mode::Discard:
            return renderDiscarded(renderer, plan);
        default:
            return renderFrames(renderer, options, plan);
    }
}

// Like the engine, ends without tearing the show down; only SDL is shut down. An
// interrupted render has stopped writing and removed what it had not finished.
[[noreturn]] void leave(bool done) {
    std::fflush(stdout);
    if (Interruption::caught()) {
        refuse(std::string("stopped by ") + Interruption::signalName());
        exitAfterSdl(Interruption::exitStatus());
    }
    exitAfterSdl(done ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    // From the start, so a signal during loading ends the run the same way; SDL keeps
    // handlers it finds installed, and open() installs them again to be sure.
    Interruption::watch();
    RenderOptions options;
    if (argc < 2) {
        printRenderUsage(stderr);
        return 1;
    }
    if (!parseRenderOptions(argc, argv, options)) return 1;
    if (options.mode == Mode::Help) {
        printRenderHelp();
        return 0;
    }
    std::string ffmpeg;
    if (!checkOutputs(options, ffmpeg)) return 1;
    OfflineRenderer renderer;
    RenderTimes times;
    if (!renderer.loadHeader() || !readRenderTimes(options, renderer.tempo(), times) ||
        Interruption::caught()) {
        leave(false);
    }
    renderer.setFrameSize(options.width, options.height);
    if (options.mode == Mode::Video &&
        (!checkVideoSize(renderer) || !checkSoundtrack(renderer.musicFile()))) {
        leave(false);
    }
    if (!renderer.open() || Interruption::caught()) leave(false);
    leave(render(renderer, options, times, ffmpeg));
}
