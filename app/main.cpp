// On Windows, SDL.h renames main to SDL_main, which SDL's own WinMain calls with the
// command line; elsewhere it leaves main alone.
#include <SDL/SDL.h>

#include <cstdio>

#include "app/Application.h"
#include "app/BuildTime.h"
#include "platform/DiagnosticsBox.h"
#include "platform/ParentConsole.h"
#include "platform/ShowFolderChoice.h"

// The engine takes no arguments and reads no settings: the show's own Header block is
// its only configuration.
int main(int, char**) {
    joinParentConsole();
    keepUnseenDiagnostics();
    chooseShowFolder();
    std::printf("Vesk Engine v.0.2 (beta). Build time %s.\n", buildTime().c_str());
    std::fflush(stdout);
    std::printf("\n");
    std::fflush(stdout);
    // Every run ends in a process exit, which leaves an automatic object alone: the
    // Application is never torn down.
    Application application;
    application.startUp(0, 0, 0, false);
    application.run();
}
