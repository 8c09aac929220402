#pragma once

#include <string>

#include "tests/app/ProcessRun.h"

// What the web tests share: the web releases web_release_maker makes before them (the
// test "web_releases") with vesk-render's frames of the same shows, and the page driver
// (page-driver.js: headless Chromium through puppeteer-core) that plays them.

// Shows released for the tests, by folder name under madeFolder(): the examples
// "blending", "trails", "model", "layer", "post/bloom", "post/vignette", "post/feedback",
// "text", the bundled show "bundled", "picture" (see MakeWebReleases.cpp), "pictures"
// (tests/support/PictureTable.h: vesk-render draws its reference frame from the written
// show "pictures-stated") and "music", a picture over a tone that starts at kMusicStartMs.
constexpr unsigned kMusicStartMs = 2000;
std::string madeFolder();
// The unpacked release of a show: the folder holding its index.html.
std::string releaseFolder(const std::string& show);
// The last part of a show's path under examples/: the name of its folder and release.
std::string folderName(const std::string& show);
// vesk-render's frame of a show at a time, made by the maker.
std::string referenceFrame(const std::string& show, unsigned timeMs);
// Where the maker writes the show folders of the shows it writes itself.
std::string writtenShowsFolder();

// When the tools the tests need cannot be had (Emscripten, Chromium, node and
// puppeteer-core; scripts/test.sh installs them), the maker leaves the reason and every
// web test skips with it.
void writeUnavailable(const std::string& reason);
bool webUnavailable(std::string& reason);

// Runs page-driver.js with args, waiting at most timeoutSeconds.
ProcessResult runPageDriver(const std::vector<std::string>& args, int timeoutSeconds);
// Runs scripts/release.sh --web SHOW OUT.
ProcessResult runWebRelease(const std::string& show, const std::string& out);
