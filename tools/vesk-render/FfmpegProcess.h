#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The ffmpeg program, run as a child process with an argument list (no shell, so no
// name is ever interpreted). It reads raw frames on its file descriptor 3, "pipe:3";
// what it says on its standard error is kept, the last lines of it, for when it fails.
class FfmpegProcess {
public:
    ~FfmpegProcess();

    // The ffmpeg program on PATH; false when there is none.
    static bool find(std::string& program);
    // Starts program with arguments (argv[0] excluded). False after a one-line reason.
    bool start(const std::string& program, const std::vector<std::string>& arguments);
    // False once ffmpeg no longer reads (it has failed); see finish() for why.
    bool write(const uint8_t* data, size_t size);
    // Ends the frame stream and waits for ffmpeg. True when it finished with status 0;
    // otherwise prints "vesk-render: ffmpeg failed" and ffmpeg's last lines on stderr.
    // False without a word when the render was interrupted: ffmpeg is then ended at once.
    bool finish();
    // Ends ffmpeg at once, before it can finish its output, and waits for it.
    void stop();

private:
    // Closes the frame stream and waits for ffmpeg to end, ending it when the render is
    // interrupted meanwhile; its wait status.
    int reap();
    void readErrors(int errorPipe);
    void reportFailure(int status) const;

    pid_t child = -1;
    int framePipe = -1;
    std::thread errorReader;
    mutable std::mutex errorLock;
    std::vector<std::string> lastLines;
};
