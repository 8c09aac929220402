#include "tools/vesk-render/FramePipeline.h"

#include "tools/vesk-render/Interruption.h"

namespace {

// Beyond one frame per worker: one being drawn and one waiting, so neither side idles.
const int kSpareFrames = 2;

}  // namespace

FramePipeline::FramePipeline(FrameSink& sink, int workerCount, size_t frameBytes)
    : sink(sink), frames(static_cast<size_t>(workerCount + kSpareFrames)) {
    for (Frame& frame : frames) {
        frame.rgb.resize(frameBytes);
        freeFrames.push_back(&frame);
    }
    for (int i = 0; i < workerCount; ++i) workers.emplace_back(&FramePipeline::work, this);
}

FramePipeline::~FramePipeline() {
    finish();
}

Frame* FramePipeline::acquire() {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return failed || !freeFrames.empty(); });
    if (failed) return nullptr;
    Frame* frame = freeFrames.back();
    freeFrames.pop_back();
    return frame;
}

void FramePipeline::submit(Frame* frame) {
    {
        std::lock_guard<std::mutex> guard(lock);
        queued.emplace_back(frame, submitted++);
    }
    changed.notify_all();
}

void FramePipeline::abandon() {
    {
        std::lock_guard<std::mutex> guard(lock);
        failed = true;
    }
    changed.notify_all();
}

bool FramePipeline::finish() {
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers) worker.join();
    workers.clear();
    return !failed;
}

uint64_t FramePipeline::committedCount() {
    std::lock_guard<std::mutex> guard(lock);
    return committed;
}

void FramePipeline::work() {
    for (;;) {
        std::pair<Frame*, uint64_t> job;
        {
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [this] { return failed || closing || !queued.empty(); });
            if (failed || queued.empty()) return;
            job = queued.front();
            queued.pop_front();
        }
        const bool ok = encodeAndCommit(job.first, job.second);
        {
            std::lock_guard<std::mutex> guard(lock);
            if (!ok) failed = true;
            freeFrames.push_back(job.first);
        }
        changed.notify_all();
    }
}

bool FramePipeline::encodeAndCommit(Frame* frame, uint64_t sequence) {
    if (!sink.encode(*frame)) return false;
    {
        std::unique_lock<std::mutex> guard(lock);
        // Earlier frames are all held by other workers, so their turn always comes.
        changed.wait(guard, [&] { return failed || committed == sequence; });
        if (failed) return true;
        // Nothing is handed on once a render is interrupted, even before the drawing
        // thread has seen it.
        if (Interruption::caught()) {
            failed = true;
            changed.notify_all();
            return true;
        }
    }
    // Only the frame whose turn it is gets here, so commits never overlap.
    const bool ok = sink.commit(*frame);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (ok) ++committed;
    }
    return ok;
}
