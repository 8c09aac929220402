#include "tools/vesk-preview/PreviewApp.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/DesktopDisplay.h"
#include "app/SdlExit.h"
#include "script/TimeArgument.h"
#include "tools/vesk-preview/Overlay.h"
#include "tools/vesk-preview/StatusLine.h"

namespace {

const uint32_t kTitleEveryMs = 200;
const uint32_t kRateEveryMs = 1000;
const uint32_t kIdleMs = 10;  // a paused preview's wait between looks at input and files
const float kDefaultTempo = 60.0f;
const int32_t kDefaultBeatsPerBar = 4;

}  // namespace

bool PreviewApp::open() {
    if (!DesktopDisplay::claim()) return false;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    window.readDesktop();
    reload();
    return true;
}

void PreviewApp::reload() {
    if (loadShow()) {
        hasShow = true;
        failurePlace.clear();
        if (show.asksForFullScreen() && !fullScreenNoted) {
            std::fputs(
                "vesk-preview: the show asks for full screen; the preview plays it in a "
                "window\n",
                stderr);
            std::fflush(stderr);
            fullScreenNoted = true;
        }
        noteCroppedBuffers();
        grid = BeatGrid(show.tempo(), show.beatsPerBar());
        const bool moved = transport.setShowRange(show.startTime(), show.endTime());
        // The same music file, unchanged, plays on in step without a restart.
        if (!music.holds(show.musicFile())) {
            music.load(show.musicFile());
            music.playFrom(transport.time(), transport.isPaused());
        } else if (moved) {
            music.playFrom(transport.time(), transport.isPaused());
        }
        jumped = true;
        if (waitingForShow) startPlaying();
    } else {
        failurePlace = show.failurePlace();
    }
    watcher.watch(show.files());
    needsDrawing = true;
}

bool PreviewApp::loadShow() {
    const bool headerRead = show.readHeader();
    if (!headerRead && window.isOpen()) return false;
    // A show that cannot tell its size still gets a window, at the engine's default
    // size, to carry the error in its title.
    DisplaySettings wanted;
    wanted.title = "vesk-preview";
    if (headerRead) wanted = show.readDisplay();
    if (!window.suits(wanted)) {
        // A new window takes the GL context, and the textures of the show drawn so far,
        // with it: that show goes first, and a new one that then fails leaves none.
        show.drop();
        hasShow = false;
        held.forget();
        if (!window.open(wanted)) exitAfterSdl(1);
    }
    return headerRead && show.finishLoading(window.place(wanted));
}

void PreviewApp::noteCroppedBuffers() {
    // A buffer pipe draws at its own size at the window's corner: a window scaled below
    // it crops its pictures where the show's own size need not.
    const int32_t edge = show.largestBufferPipe();
    const int32_t room = std::min(window.windowWidth(), window.windowHeight());
    if (window.scalePercent() == 100 || edge <= room) return;
    const std::string note = "vesk-preview: a buffer pipe of " + std::to_string(edge) +
                             " pixels is larger than the window scaled to " +
                             std::to_string(window.scalePercent()) +
                             "%: its pictures are cropped here\n";
    if (note == croppedNote) return;
    croppedNote = note;
    std::fputs(note.c_str(), stderr);
    std::fflush(stderr);
}

bool PreviewApp::readStartTime(uint32_t& timeMs) const {
    timeMs = hasShow ? show.startTime() : 0;
    if (startText.empty()) return true;
    // Bars and beats count at the show's tempo; a show that did not load has the
    // script's default tempo.
    const TimeArgument reader(hasShow ? show.tempo() : kDefaultTempo,
                              hasShow ? show.beatsPerBar() : kDefaultBeatsPerBar);
    std::string reason;
    if (reader.read(startText, timeMs, reason)) return true;
    std::fprintf(stderr, "vesk-preview: --at: %s\n", reason.c_str());
    return false;
}

bool PreviewApp::isWithinShow(uint32_t timeMs) const {
    if (!hasShow || transport.withinShow(timeMs) == timeMs) return true;
    const std::string asked =
        "vesk-preview: --at " + startText + " (" + std::to_string(timeMs) + " ms) is ";
    if (timeMs < show.startTime()) {
        std::fprintf(stderr, "%sbefore the show starts at %u ms\n", asked.c_str(),
                     show.startTime());
    } else {
        std::fprintf(stderr, "%safter the show ends at %u ms\n", asked.c_str(),
                     transport.lastTime());
    }
    return false;
}

void PreviewApp::startPlaying() {
    waitingForShow = false;
    uint32_t firstMs = 0;
    // Read again at the tempo of the show that has now loaded; a time beyond it is
    // brought within it, as any step is, rather than ending a preview in use.
    if (!readStartTime(firstMs)) firstMs = show.startTime();
    jumpTo(firstMs);
}

void PreviewApp::run(const std::string& atText) {
    startText = atText;
    uint32_t firstMs = 0;
    if (!readStartTime(firstMs) || !isWithinShow(firstMs)) exitAfterSdl(1);
    waitingForShow = !hasShow;
    jumpTo(firstMs);
    lastTicks = SDL_GetTicks();
    for (;;) {
        handleEvents();
        const uint32_t now = SDL_GetTicks();
        const bool wasPaused = transport.isPaused();
        // Without a show there is nothing to play: show time holds until one loads.
        if (hasShow && transport.advance(now - lastTicks)) jumpTo(transport.time());
        if (transport.isPaused() && !wasPaused) {
            // The end of the show: its last frame is the one at the end time.
            music.pause();
            needsDrawing = true;
        }
        lastTicks = now;
        if (watcher.poll(now)) reload();
        if ((hasShow && !transport.isPaused()) || needsDrawing) {
            drawFrame();
        } else {
            SDL_Delay(kIdleMs);
        }
        updateTitle(now);
    }
}

void PreviewApp::drawFrame() {
    const uint32_t now = transport.time();
    if (!jumped && !catchUp && held.holds(now)) {
        held.put();
    } else {
        if (catchUp) {
            show.drawCaughtUp(now);
        } else {
            show.drawAt(now, jumped);
        }
        held.keep(now, window.windowWidth(), window.windowHeight());
    }
    catchUp = false;
    if (overlay) {
        float levels[kMusicBandCount];
        show.levelsAt(now, levels);
        const float* shown = show.musicAnalysis() != nullptr ? levels : nullptr;
        Overlay::draw(currentStatus(), shown, window.windowWidth(), window.windowHeight());
    }
    SDL_GL_SwapBuffers();
    jumped = false;
    needsDrawing = false;
    ++framesThisSecond;
}

void PreviewApp::jumpTo(uint32_t timeMs) {
    transport.seek(timeMs);
    music.playFrom(transport.time(), transport.isPaused());
    jumped = true;
    needsDrawing = true;
}

void PreviewApp::togglePause() {
    transport.togglePause();
    if (transport.isPaused()) {
        music.pause();
    } else {
        music.resume();
    }
    needsDrawing = true;
}

void PreviewApp::markLoop(bool start) {
    if (start ? transport.markLoopStart() : transport.markLoopEnd()) return;
    std::fputs("vesk-preview: a loop needs its start and end at different times\n", stderr);
    std::fflush(stderr);
}

void PreviewApp::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) quit();
        if (event.type == SDL_KEYDOWN) handleKey(event.key.keysym.sym);
        if (event.type == SDL_VIDEOEXPOSE) needsDrawing = true;
    }
}

void PreviewApp::handleKey(int key) {
    const uint32_t now = transport.time();
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_q:
            quit();
        case SDLK_SPACE:
            togglePause();
            break;
        case SDLK_LEFT:
            jumpTo(grid.previousBeat(now));
            break;
        case SDLK_RIGHT:
            jumpTo(grid.nextBeat(now));
            break;
        case SDLK_UP:
        case SDLK_PAGEUP:
            jumpTo(grid.previousBar(now));
            break;
        case SDLK_DOWN:
        case SDLK_PAGEDOWN:
            jumpTo(grid.nextBar(now));
            break;
        case SDLK_HOME:
            jumpTo(hasShow ? show.startTime() : 0);
            break;
        case SDLK_LEFTBRACKET:
            markLoop(true);
            break;
        case SDLK_RIGHTBRACKET:
            markLoop(false);
            break;
        case SDLK_BACKSPACE:
            transport.clearLoop();
            break;
        case SDLK_r:
            reload();
            break;
        case SDLK_h:
            overlay = !overlay;
            needsDrawing = true;
            break;
        case SDLK_t:
            catchUp = true;
            needsDrawing = true;
            break;
        default:
            break;
    }
}

std::string PreviewApp::currentStatus() const {
    PreviewStatus status;
    status.title = hasShow ? show.title() : std::string();
    status.timeMs = transport.time();
    // At a tempo of 0 no beat ever ends: there are no bars to tell.
    status.hasTempo = hasShow && show.hasTempo() && show.tempo() > 0.0f;
    status.beat = grid.beatAt(transport.time());
    status.beatsPerBar = grid.barLength();
    status.framesPerSecond = framesPerSecond;
    status.scalePercent = window.scalePercent();
    status.paused = transport.isPaused();
    status.loopStartSet = transport.isLoopStartSet();
    status.loopEndSet = transport.isLoopEndSet();
    status.loopStartMs = transport.loopStart();
    status.loopEndMs = transport.loopEnd();
    status.errorPlace = failurePlace;
    return statusLine(status);
}

void PreviewApp::updateTitle(uint32_t nowMs) {
    if (nowMs - rateTicks >= kRateEveryMs) {
        framesPerSecond = framesThisSecond;
        framesThisSecond = 0;
        rateTicks = nowMs;
    }
    if (nowMs - titleTicks < kTitleEveryMs) return;
    titleTicks = nowMs;
    const std::string text = currentStatus();
    if (text == shownTitle) return;
    shownTitle = text;
    // A title saved in another encoding than UTF-8 would stop SDL setting the title the
    // window manager shows (_NET_WM_NAME), which would then hold an old time.
    SDL_WM_SetCaption(utf8Text(text).c_str(), nullptr);
    // The overlay carries the same line; a paused frame shows the new one too.
    if (overlay) needsDrawing = true;
}

void PreviewApp::quit() {
    exitAfterSdl(0);
}
