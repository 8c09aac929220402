#include "tools/vesk-render/FfmpegProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/vesk-render/Interruption.h"
#include "tools/vesk-render/WriteAll.h"

extern char** environ;

namespace {

const int kFrameFd = 3;
const size_t kKeptLines = 8;
// A frame is 1.4 MB; a pipe of 1 MB (Linux's usual limit for users) takes most of one
// per write instead of 64 KB.
const int kPipeBytes = 1 << 20;
// Past the standard descriptors and kFrameFd, so no dup2 in the child is a no-op that
// would leave close-on-exec set.
const int kFirstPrivateFd = 10;
const useconds_t kWaitPollMicroseconds = 10000;

bool makePipe(int ends[2]) {
    int raw[2];
    if (pipe(raw) != 0) return false;
    ends[0] = fcntl(raw[0], F_DUPFD_CLOEXEC, kFirstPrivateFd);
    ends[1] = fcntl(raw[1], F_DUPFD_CLOEXEC, kFirstPrivateFd);
    close(raw[0]);
    close(raw[1]);
    return ends[0] >= 0 && ends[1] >= 0;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

}  // namespace

FfmpegProcess::~FfmpegProcess() {
    if (child > 0) finish();
}

bool FfmpegProcess::find(std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t begin = 0;
    while (begin <= folders.size()) {
        size_t end = folders.find(':', begin);
        if (end == std::string::npos) end = folders.size();
        // An empty entry means the current folder.
        const std::string folder = end > begin ? folders.substr(begin, end - begin) : ".";
        if (isExecutableFile(folder + "/ffmpeg")) {
            program = folder + "/ffmpeg";
            return true;
        }
        begin = end + 1;
    }
    return false;
}

bool FfmpegProcess::start(const std::string& program, const std::vector<std::string>& arguments) {
    int frames[2] = {-1, -1};
    int errors[2] = {-1, -1};
    if (!makePipe(frames) || !makePipe(errors)) {
        std::fprintf(stderr, "vesk-render: cannot make a pipe to ffmpeg: %s\n",
                     std::strerror(errno));
        return false;
    }
    fcntl(frames[1], F_SETPIPE_SZ, kPipeBytes);
    // Once ffmpeg has failed, a write to its pipe must fail too rather than end us.
    signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    posix_spawn_file_actions_adddup2(&actions, frames[0], kFrameFd);
    // A group of its own: Ctrl-C in a terminal reaches the whole foreground group, and
    // ffmpeg would answer it by finishing the hidden part file; vesk-render ends it instead.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(frames[0]);
    close(errors[1]);
    if (spawned != 0) {
        child = -1;
        close(frames[1]);
        close(errors[0]);
        std::fprintf(stderr, "vesk-render: cannot run %s: %s\n", program.c_str(),
                     std::strerror(spawned));
        return false;
    }
    framePipe = frames[1];
    errorReader = std::thread(&FfmpegProcess::readErrors, this, errors[0]);
    return true;
}

bool FfmpegProcess::write(const uint8_t* data, size_t size) {
    return framePipe >= 0 && writeAll(framePipe, data, size);
}

bool FfmpegProcess::finish() {
    const int status = reap();
    // An interrupted render has ended ffmpeg itself: that is no failure of ffmpeg's.
    if (Interruption::caught()) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    reportFailure(status);
    return false;
}

void FfmpegProcess::stop() {
    if (child > 0) kill(child, SIGKILL);
    reap();
}

int FfmpegProcess::reap() {
    if (framePipe >= 0) close(framePipe);
    framePipe = -1;
    int status = 0;
    // Polled: the signal that interrupts a render may reach any of its threads, so a
    // blocking wait here could not count on being woken by it.
    while (child > 0) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR)) break;
        if (Interruption::caught()) kill(child, SIGKILL);
        usleep(kWaitPollMicroseconds);
    }
    child = -1;
    if (errorReader.joinable()) errorReader.join();
    return status;
}

void FfmpegProcess::readErrors(int errorPipe) {
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(errorPipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        pending.append(buffer, static_cast<size_t>(got));
        size_t lineEnd;
        while ((lineEnd = pending.find_first_of("\r\n")) != std::string::npos) {
            const std::string line = pending.substr(0, lineEnd);
            pending.erase(0, lineEnd + 1);
            if (line.empty()) continue;
            std::lock_guard<std::mutex> guard(errorLock);
            lastLines.push_back(line);
            if (lastLines.size() > kKeptLines) lastLines.erase(lastLines.begin());
        }
    }
    if (!pending.empty()) {
        std::lock_guard<std::mutex> guard(errorLock);
        lastLines.push_back(pending);
    }
    close(errorPipe);
}

void FfmpegProcess::reportFailure(int status) const {
    std::lock_guard<std::mutex> guard(errorLock);
    // The colon announces ffmpeg's own lines, so it goes only where some follow.
    const char* follows = lastLines.empty() ? "" : ":";
    if (WIFEXITED(status)) {
        std::fprintf(stderr, "vesk-render: ffmpeg failed with status %d%s\n", WEXITSTATUS(status),
                     follows);
    } else {
        const int number = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        std::fprintf(stderr, "vesk-render: ffmpeg was ended by signal %d (%s)%s\n", number,
                     strsignal(number), follows);
    }
    for (const std::string& line : lastLines) std::fprintf(stderr, "  %s\n", line.c_str());
}
