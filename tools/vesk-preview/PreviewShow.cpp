#include "tools/vesk-preview/PreviewShow.h"

#include "app/FixedGlState.h"
#include "script/NextRandom.h"
#include "tools/vesk-preview/ShowFiles.h"

bool PreviewShow::load() {
    auto fresh = std::make_unique<Demo>();
    restartRandom();
    fresh->setClock(clock);
    const bool loaded = fresh->loadScript() && fresh->prepare();
    watched = showFiles(*fresh);
    if (!loaded) {
        lastFailurePlace = fresh->scriptFile();
        const int line = fresh->lastDiagnosticLine();
        if (line > 0) lastFailurePlace += "(" + std::to_string(line) + ")";
        return false;
    }
    lastFailurePlace.clear();
    display = fresh->displaySettings();
    wantsFullScreen = display.fullscreen;
    display.fullscreen = false;
    // The new show's textures exist before the old one's go, so a failed load above
    // never left the preview without a show.
    demo = std::move(fresh);
    clock.set(0);
    demo->start();
    return true;
}

void PreviewShow::drawAt(uint32_t timeMs, bool jumped) {
    if (!demo) return;
    if (jumped) {
        setFixedGlState(display);
        demo->seek(timeMs);
    }
    // With the clock at 0 when the show started, a reading of t - startTime is show time t.
    clock.set(timeMs - demo->startTime());
    demo->renderFrame(display);
}

std::vector<std::string> PreviewShow::files() const {
    return watched;
}
