// release_maker: what the release tests look at, made once before them (the test
// "release_archives"): the test shows and their releases, the release of the
// bundled show (the repository's own data/), and the Wine prefix the Windows runs share.
// On a fresh machine the first release builds the libraries from source; later runs
// find them in the cache.
#include <cstdio>
#include <string>

#include "tests/release/ReleaseShows.h"

namespace {

const int kFirstReleaseSeconds = 3000;

bool made(const char* what, const ProcessResult& run) {
    if (run.status == 0) {
        std::printf("%s", run.out.c_str());
        return true;
    }
    std::fprintf(stderr, "release_maker: %s failed (status %d)\n%s%s", what, run.status,
                 run.out.c_str(), run.err.c_str());
    return false;
}

}  // namespace

int main() {
    const std::string root = VESK_RELEASE_MADE;
    runProgram("/bin/rm",
               {"-rf", madeShowsFolder(), madeArchivesFolder(), bundledArchivesFolder(),
                winePrefix(), root + "/unavailable.txt"},
               "/", {});
    runProgram("/bin/mkdir", {"-p", madeShowsFolder(), winePrefix()}, "/", {});
    if (!writeReleaseShows(madeShowsFolder())) {
        std::fprintf(stderr, "release_maker: cannot write the test shows\n");
        return 1;
    }
    for (const char* show : {kColoursShow, kSoundtrackShow, kShadersShow, kTextShow, kNamesShow,
                             kMusicShow}) {
        const std::string folder = madeShowsFolder() + "/" + show;
        const ProcessResult run = runRelease(folder, madeArchivesFolder(), kFirstReleaseSeconds);
        if (run.err.find(kSourcesUnavailable) != std::string::npos) {
            // Nothing to test without the libraries: the release tests skip, saying why.
            writeUnavailable(run.err);
            return 0;
        }
        if (!made(show, run)) return 1;
    }
    if (!made("the bundled show",
              runRelease(VESK_SOURCE_DIR, bundledArchivesFolder(), kFirstReleaseSeconds))) {
        return 1;
    }
    // Made afresh with each run, on the test display: a prefix made without one keeps
    // a desktop that has none until its wineserver ends, and vesk.exe could then open no
    // window. The tests start once that wineserver has ended.
    const std::string prefix = winePrefix();
    const Environment wine = {{"WINEPREFIX", prefix.c_str()},
                              {"WINEDEBUG", "-all"},
                              {"WINEDLLOVERRIDES", "mscoree,mshtml="}};
    const std::string wine64 = VESK_WINE64;
    const std::string wineServer = wine64.substr(0, wine64.rfind('/')) + "/wineserver";
    const bool booted =
        made("wineboot", runProgram(wine64, {"wineboot", "--init"}, root, wine, 600));
    return booted && made("wineserver", runProgram(wineServer, {"--wait"}, root, wine, 60)) ? 0 : 1;
}
