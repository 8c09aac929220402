/*
 * Reports progress on stderr: a bar redrawn in place on a terminal, plain lines at longer
 * intervals elsewhere. show() drops calls that come too soon, while finish() prints whatever the
 * interval. Both take their figures from describe(), with the rate averaged since construction.
 */
#include "tools/vesk-render/ProgressBar.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>

namespace {

const int kBarWidth = 40;
const auto kRedrawEvery = std::chrono::milliseconds(100);
const int kFiguresWidth = 56;
const auto kLineEvery = std::chrono::seconds(5);

}  // namespace

ProgressBar::ProgressBar(const char* label, uint64_t total)
    : label(label), total(total), begun(Clock::now()), onTerminal(isatty(STDERR_FILENO) == 1) {
    // The first plain line comes after the first few seconds, not at once.
    if (!onTerminal) {
        lastDrawn = begun;
        drawn = true;
    }
}

void ProgressBar::show(uint64_t done) {
    const Clock::time_point now = Clock::now();
    // A dropped call loses nothing, since each one brings the full count. The cast gives both
    // intervals a common type for the choice.
    if (drawn && now - lastDrawn < (onTerminal ? Clock::duration(kRedrawEvery) : kLineEvery)) {
        return;
    }
    lastDrawn = now;
    drawn = true;
    if (onTerminal) {
        draw(done);
    } else {
        writeLine(done);
    }
}

void ProgressBar::finish(uint64_t done) {
    if (!onTerminal) {
        writeLine(done);
        return;
    }
    draw(done);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

double ProgressBar::elapsedSeconds() const {
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

double ProgressBar::framesPerSecond(uint64_t done) const {
    const double seconds = elapsedSeconds();
    // A rate of 0 also stands for "not known yet"; describe() then leaves out the time left.
    return seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
}

void ProgressBar::draw(uint64_t done) {
    // 30 of 120 frames fill 10 of the 40 places. A total of 0 shows a full bar instead of dividing
    // by zero.
    const int filled = total == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total);
    char bar[kBarWidth + 1];
    for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '.';
    bar[kBarWidth] = '\0';
    char figures[128];
    describe(done, figures, sizeof figures);
    // Padded, so a shorter line wipes what a longer earlier one left behind.
    std::fprintf(stderr, "\r%s[%s] %-*s", label, bar, kFiguresWidth, figures);
    std::fflush(stderr);
}

void ProgressBar::writeLine(uint64_t done) {
    char figures[128];
    describe(done, figures, sizeof figures);
    std::fprintf(stderr, "%s%s\n", label, figures);
    std::fflush(stderr);
}

void ProgressBar::describe(uint64_t done, char* text, size_t size) const {
    // Rounded down, so 999 of 1000 shows 99 and 100 appears only when all are done.
    const uint64_t shown = total == 0 ? 0 : done * 100 / total;
    const double fps = framesPerSecond(done);
    const int used =
        std::snprintf(text, size, "%3" PRIu64 "%% frame %" PRIu64 "/%" PRIu64 " %6.1f fps", shown,
                      done, total, fps);
    // An estimate needs a rate, frames still to do and room after the first text; snprintf returns
    // the length it wanted, so a cut text is noticed. With 300 of 900 done at 60 fps, 600 / 60
    // gives 10 s left.
    if (fps > 0 && done < total && used > 0 && static_cast<size_t>(used) < size) {
        std::snprintf(text + used, size - static_cast<size_t>(used), ", %.0f s left",
                      static_cast<double>(total - done) / fps);
    }
}
