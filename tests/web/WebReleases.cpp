/*
 * Locates the files the web tests share under one build-time folder and starts the programs that
 * make and play them. The path helpers only build strings. The note file carries a reason from
 * writeUnavailable to webUnavailable, across processes if need be.
 */
#include "tests/web/WebReleases.h"

#include <cstdio>
#include <cstdlib>

#include "tests/app/RenderedFiles.h"

namespace {

std::string unavailableNote() {
    return madeFolder() + "/unavailable.txt";
}

}  // namespace

std::string madeFolder() {
    return std::string(VESK_WEB_MADE);
}

std::string folderName(const std::string& show) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept:
    // "post/bloom" gives "bloom", "text" stays "text".
    return show.substr(show.rfind('/') + 1);
}

std::string releaseFolder(const std::string& show) {
    return madeFolder() + "/unpacked/" + show + "/" + folderName(show);
}

std::string referenceFrame(const std::string& show, unsigned timeMs) {
    std::string name = show;
    // Slashes become dashes so that all frames lie in one flat folder: "post/bloom" at 500 gives
    // "frames/post-bloom-500.png".
    for (char& c : name) c = c == '/' ? '-' : c;
    return madeFolder() + "/frames/" + name + "-" + std::to_string(timeMs) + ".png";
}

std::string writtenShowsFolder() {
    return madeFolder() + "/shows";
}

void writeUnavailable(const std::string& reason) {
    std::FILE* note = std::fopen(unavailableNote().c_str(), "w");
    if (note == nullptr) return;
    std::fputs(reason.c_str(), note);
    std::fclose(note);
}

bool webUnavailable(std::string& reason) {
    reason = fileBytes(unavailableNote());
    // An empty reason counts as available, so writeUnavailable needs a text to have any effect.
    return !reason.empty();
}

ProcessResult runPageDriver(const std::vector<std::string>& args, int timeoutSeconds) {
    std::vector<std::string> all = {std::string(VESK_SOURCE_DIR) + "/tests/web/page-driver.js"};
    all.insert(all.end(), args.begin(), args.end());
    const std::string modules = std::string(VESK_WEB_TOOLS) + "/node_modules";
    return runProgram(VESK_NODE, all, madeFolder(), {{"NODE_PATH", modules.c_str()}},
                      timeoutSeconds);
}

ProcessResult runWebRelease(const std::string& show, const std::string& out) {
    const std::string script = std::string(VESK_SOURCE_DIR) + "/scripts/release.sh";
    const std::string build = std::string(VESK_BINARY_DIR);
    return runProgram(script, {"--web", show, out}, VESK_SOURCE_DIR,
                      {{"BUILD_DIR", build.c_str()}}, 3000);
}
