#include "tools/vesk-render/ProgressBar.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

const int kBarWidth = 40;
const auto kRedrawEvery = std::chrono::milliseconds(100);

}  // namespace

ProgressBar::ProgressBar(const char* label, uint64_t total)
    : label(label), total(total), begun(Clock::now()) {}

void ProgressBar::show(uint64_t done) {
    const Clock::time_point now = Clock::now();
    if (drawn && now - lastDrawn < kRedrawEvery) return;
    lastDrawn = now;
    drawn = true;
    draw(done);
}

void ProgressBar::finish(uint64_t done) {
    draw(done);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

double ProgressBar::elapsedSeconds() const {
    return std::chrono::duration<double>(Clock::now() - begun).count();
}

double ProgressBar::framesPerSecond(uint64_t done) const {
    const double seconds = elapsedSeconds();
    return seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
}

void ProgressBar::draw(uint64_t done) {
    const uint64_t shown = total == 0 ? 0 : done * 100 / total;
    const int filled = total == 0 ? kBarWidth : static_cast<int>(done * kBarWidth / total);
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(kBarWidth - filled), '.');
    const double fps = framesPerSecond(done);
    std::fprintf(stderr, "\r%s[%s] %3" PRIu64 "%% frame %" PRIu64 "/%" PRIu64 " %6.1f fps", label,
                 bar.c_str(), shown, done, total, fps);
    if (fps > 0 && done < total) {
        std::fprintf(stderr, ", %.0f s left   ", static_cast<double>(total - done) / fps);
    } else {
        std::fputs("              ", stderr);
    }
    std::fflush(stderr);
}
