/*
 * Starts Xvfb as a child, learns over a pipe which display number it chose, and ends and reaps it
 * in the destructor. The name is set only once the number has arrived as a full line, so a failed
 * start leaves it empty.
 */
#include "tests/app/PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

const int kStartMs = 20000;

// The display number the server writes when it is ready to take clients, or "".
std::string readDisplayNumber(int fd) {
    std::string number;
    for (int waited = 0; waited < kStartMs;) {
        pollfd ready{fd, POLLIN, 0};
        const int seen = poll(&ready, 1, 100);
        waited += 100;
        if (seen <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) return std::string();
        if (c == '\n') return number;
        number += c;
    }
    return std::string();
}

}  // namespace

PrivateDisplay::PrivateDisplay(int screenWidth, int screenHeight) {
    const std::string screen =
        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
    int ends[2];
    if (pipe(ends) != 0) return;
    server = fork();
    if (server == 0) {
        close(ends[0]);
        const std::string fd = std::to_string(ends[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end: with it open, a server that exits early would give
    // no end of file, and the read would go on waiting up to the 20 s limit.
    close(ends[1]);
    if (server > 0) {
        const std::string number = readDisplayNumber(ends[0]);
        if (!number.empty()) displayName = ":" + number;
    }
    close(ends[0]);
}

PrivateDisplay::~PrivateDisplay() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
