/*
 * Takes a show from its script to its last frame in a fixed order: script, display claim, SDL,
 * music, window, preparation, frame loop. startUp must finish before run, because the loop draws
 * with the display record that openWindow has fitted to the real window. Failures before SDL_Init
 * show the kept diagnostics and exit directly; from SDL_Init on, each exit goes through
 * exitAfterSdl.
 */
#include "app/Application.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/DesktopDisplay.h"
#include "app/SdlExit.h"
#include "app/ShowWindow.h"
#include "platform/DiagnosticsBox.h"

namespace {

const int kExitFailure = 1;
const int kExitShowOver = 0;

}  // namespace

Application::~Application() {
    SDL_Quit();
    music.release();
}

void Application::startUp(int width, int height, int depth, bool fullscreen) {
    if (!runtime.loadScript()) {
        showKeptDiagnostics(kExitFailure);
        std::exit(kExitFailure);
    }
    // The engine plays in a window or not at all; vesk-render draws without a display.
    if (!DesktopDisplay::claim()) {
        showKeptDiagnostics(kExitFailure);
        std::exit(kExitFailure);
    }
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        exitAfterSdl(kExitFailure);
    }
    // Without sound the show still runs; the player has printed why.
    music.open(runtime.musicFile());
    // The script's record comes first, then non-zero arguments replace single fields: a 640x480
    // record with width 800 and height 0 asks for 800x480.
    display = runtime.displaySettings();
    if (width != 0) display.width = width;
    if (height != 0) display.height = height;
    if (fullscreen) display.fullscreen = true;
    if (depth != 0) display.depth = depth;
    openWindow();
    // Puts the cleared back buffer on screen before prepare starts its work.
    SDL_GL_SwapBuffers();
    if (!runtime.prepare()) exitAfterSdl(kExitFailure);
}

void Application::openWindow() {
    ShowWindow::Options options;
    options.windowWidth = display.width;
    options.windowHeight = display.height;
    options.fullScreen = display.fullscreen;
    // At a party the show runs at the beamer's refresh, without tearing.
    options.swapControl = true;
    options.hideCursor = true;
    // display is both input and output here. That works because open assigns it last, from a
    // finished copy, and leaves it unchanged on failure.
    if (!ShowWindow::open(display, options, display)) exitAfterSdl(kExitFailure);
}

void Application::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) exitAfterSdl(kExitShowOver);
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
            exitAfterSdl(kExitShowOver);
        }
    }
}

void Application::run() {
    runtime.start();
    music.play(runtime.startTime());
    for (;;) {
        handleEvents();
        runtime.renderFrame(display);
        SDL_GL_SwapBuffers();
        // Tested after the swap, so the finishing frame is still shown.
        if (runtime.isFinished()) exitAfterSdl(kExitShowOver);
    }
}
