#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/vesk-render/Frame.h"
#include "tools/vesk-render/FrameSink.h"

// Carries frames from the drawing thread to a sink: worker threads encode several frames
// at once while the next ones are drawn, and commit them strictly in order. A fixed set
// of frame buffers bounds the memory: the drawing thread waits when all are in flight.
class FramePipeline {
public:
    // frameBytes: the size of each frame's pixels.
    FramePipeline(FrameSink& sink, int workerCount, size_t frameBytes);
    ~FramePipeline();
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // A free frame to draw into; waits while every frame is in flight. Null once a step
    // has failed: stop drawing and call finish().
    Frame* acquire();
    // Queues a frame taken from acquire(); frames must be submitted in frame order.
    void submit(Frame* frame);
    // Drops the frames not yet committed; a commit under way still ends. finish() then
    // gives false.
    void abandon();
    // Waits for every submitted frame and ends the workers; false when a step failed.
    bool finish();
    // Frames committed so far; may be read from the drawing thread at any time.
    uint64_t committedCount();

private:
    void work();
    bool encodeAndCommit(Frame* frame, uint64_t sequence);

    FrameSink& sink;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Frame> frames;
    std::vector<Frame*> freeFrames;
    std::deque<std::pair<Frame*, uint64_t>> queued;  // with its place in the order
    uint64_t submitted = 0;
    uint64_t committed = 0;
    bool failed = false;
    bool closing = false;
    std::vector<std::thread> workers;
};
