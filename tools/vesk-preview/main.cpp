// vesk-preview: plays the show in the current folder while it is being written. It seeks,
// pauses and loops, and reads the show again whenever one of its files is saved; a
// broken edit is reported and the last good show plays on. vesk itself is untouched.
#include <cstdio>
#include <cstdlib>

#include "check/ShowCheck.h"
#include "tools/vesk-preview/PreviewApp.h"
#include "tools/vesk-preview/PreviewOptions.h"

int main(int argc, char** argv) {
    PreviewOptions options;
    if (!parsePreviewOptions(argc, argv, options)) return 1;
    if (options.help) {
        printPreviewUsage();
        return 0;
    }
    if (options.check) return checkShow();
    if (options.files) return listShowFiles();
    if (options.fileKinds) return listShowFileKinds();
    // Like the engine, the preview ends through the process exit and leaves its objects
    // to it; the music, the audio device and SDL are stopped first (exitAfterSdl).
    static PreviewApp app;
    if (!app.open()) return 1;
    app.run(options.atText);
}
