// vesk for a web page: the engine's banner and start-up, then the page drives the show
// through the functions below (see web/page/index.html).
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/BuildTime.h"
#include "web/WebMusic.h"
#include "web/WebShow.h"

namespace {

// Lives for the page's life: main returns to the browser, the show goes on.
WebShow& theShow() {
    static WebShow* show = new WebShow;
    return *show;
}

}  // namespace

EM_JS(void, veskShowReady, (int ok, const char* title), {
    if (Module['onShowEvent']) Module['onShowEvent'](ok ? 'ready' : 'failed', 0, UTF8ToString(title));
});

extern "C" {

EMSCRIPTEN_KEEPALIVE void vesk_start() {
    theShow().start();
}

EMSCRIPTEN_KEEPALIVE void vesk_hold(double timeMs, int fps, int quick) {
    theShow().holdAt(static_cast<uint32_t>(timeMs), fps, quick != 0);
}

EMSCRIPTEN_KEEPALIVE int vesk_music_decoding() {
    return WebMusic::decoding() ? 1 : 0;
}

// Seconds into the soundtrack, -1 while none plays.
EMSCRIPTEN_KEEPALIVE double vesk_music_position() {
    return WebMusic::position();
}

EMSCRIPTEN_KEEPALIVE double vesk_frames_drawn() {
    return theShow().framesDrawn();
}

}  // extern "C"

int main() {
    std::printf("Vesk Engine v.0.2 (beta). Build time %s.\n", buildTime().c_str());
    std::printf("\n");
    std::fflush(stdout);
    const bool ok = theShow().startUp();
    veskShowReady(ok ? 1 : 0, ok ? theShow().title() : "");
    return 0;
}
