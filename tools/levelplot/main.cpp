// levelplot OUT.png: the levels a show can follow (bass, mid, treble, level), plotted
// over the whole show with a line at every bar of its tempo, so a writer sees where the
// kicks fall before scripting them. Run in the show's folder, like vesk.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/Demo.h"
#include "tools/showgen/PngWriter.h"
#include "tools/vesk-preview/OverlayFont.h"

namespace {

const int kWidth = 1200;         // pixels
const int kLaneHeight = 64;      // one level's plot
const int kLaneGap = 6;
const int kLabelWidth = 56;      // the names left of the lanes
const int kTopMargin = 6;
// The gap follows the last lane too, so each band adds 70 rows below the top margin.
const int kHeight = kTopMargin + kMusicBandCount * (kLaneHeight + kLaneGap);
const float kBackground[3] = {0.08f, 0.08f, 0.1f};
// Bass, mid, treble, level: the colours of the preview's bars.
const float kColours[kMusicBandCount][3] = {
    {1.0f, 0.35f, 0.25f}, {0.35f, 1.0f, 0.4f}, {0.4f, 0.6f, 1.0f}, {1.0f, 1.0f, 1.0f}};
const int kBarsPerStrongLine = 4;

// The stretch of the show that the picture covers. toMs must be greater than fromMs: the
// differences taken below are unsigned and would wrap, and columnOf would divide by zero on an
// empty span. main refuses such spans before plotting.
struct Span {
    uint32_t fromMs;
    uint32_t toMs;
};

int columnOf(const Span& span, double timeMs) {
    const double share = (timeMs - span.fromMs) / static_cast<double>(span.toMs - span.fromMs);
    // fromMs lands on column 56 and toMs on 1199, the last one; adding 0.5 rounds to the nearest
    // column, so the middle of the span lands on 628.
    return kLabelWidth + static_cast<int>(share * (kWidth - kLabelWidth - 1) + 0.5);
}

void label(Picture& picture, const char* text, int left, int top) {
    for (int i = 0; text[i] != '\0'; ++i) {
        for (int y = 0; y < OverlayFont::kGlyphHeight; ++y) {
            for (int x = 0; x < OverlayFont::kGlyphWidth; ++x) {
                if (!OverlayFont::pixel(text[i], x, y)) continue;
                picture.set(left + i * OverlayFont::kAdvance + x, top + y, 0.85f, 0.85f, 0.85f);
            }
        }
    }
}

// Each column shows the highest value of its stretch of time, so no kick falls between
// two columns.
void plotLevel(Picture& picture, const MusicLevels& levels, MusicBand band, const Span& span,
               int laneTop) {
    const float* colour = kColours[static_cast<int32_t>(band)];
    // The span is shared among 1144 columns: a show of 114.4 seconds gives each one 100 ms.
    const double msPerColumn = (span.toMs - span.fromMs) / static_cast<double>(kWidth - kLabelWidth);
    for (int x = kLabelWidth; x < kWidth; ++x) {
        const double from = span.fromMs + (x - kLabelWidth) * msPerColumn;
        float highest = 0.0f;
        // Half an analysis step at a time, so that no step inside the column is jumped over. The
        // first sample is taken at the column's start, so a column shorter than a step still gets
        // a value.
        for (double t = from; t < from + msPerColumn; t += MusicAnalysis::kStepMs / 2.0) {
            highest = std::max(highest, levels.levelAt(band, static_cast<uint32_t>(t)));
        }
        // The bar grows upwards from the lane's bottom row: a level of 0.5 fills 32 rows, a level
        // of 1 the whole lane.
        const int height = static_cast<int>(highest * kLaneHeight + 0.5f);
        for (int y = 0; y < height; ++y) {
            picture.set(x, laneTop + kLaneHeight - 1 - y, colour[0], colour[1], colour[2]);
        }
    }
}

void barLines(Picture& picture, const Demo& show, const Span& span) {
    const double barMs = show.beatsPerBar() * 60000.0 / show.tempo();
    // Written as a negation so that an undefined value returns too. A bar length of 0 would keep
    // the loop below from ever ending.
    if (!(barMs > 0.0)) return;
    int bar = 0;
    // Bars are counted from time 0 even when the span starts later, so the strong lines stay on
    // the same bars. With 4 beats at tempo 120 a bar lasts 2000 ms; a span from 5000 skips bars 0
    // to 2 and begins with bar 3, a weak line at 6000.
    for (double t = 0.0; t <= span.toMs; t += barMs, ++bar) {
        if (t < span.fromMs) continue;
        const float shade = bar % kBarsPerStrongLine == 0 ? 0.45f : 0.25f;
        const int x = columnOf(span, t);
        for (int y = 0; y < kHeight; ++y) picture.set(x, y, shade, shade, shade);
    }
}

Picture plot(const Demo& show, const Span& span) {
    Picture picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            picture.set(x, y, kBackground[0], kBackground[1], kBackground[2]);
        }
    }
    // The bar lines run the full height and go in first, so the names and levels are painted over
    // them.
    if (show.hasTempo()) barLines(picture, show, span);
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        const int laneTop = kTopMargin + b * (kLaneHeight + kLaneGap);
        label(picture, kMusicBandNames[b], 4, laneTop + kLaneHeight / 2 - 4);
        plotLevel(picture, show.musicLevels(), static_cast<MusicBand>(b), span, laneTop);
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: levelplot OUT.png (in the show's folder)\n");
        // Every argument that begins with a dash prints the usage, but only --help counts as
        // success.
        return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 1;
    }
    Demo show;
    show.setDecodeOnly(true);
    show.setMusicWanted(true);
    if (!show.loadScript() || !show.prepare()) return 1;
    const MusicAnalysis* analysis = show.musicLevels().analysis().get();
    if (analysis == nullptr) {
        std::fprintf(stderr, "levelplot: the show has no music it can analyse\n");
        return 1;
    }
    const uint32_t musicEndMs = static_cast<uint32_t>(analysis->stepCount) * MusicAnalysis::kStepMs;
    // An end time of 0 falls back to the end of the analysed music.
    const Span span{show.startTime(), show.endTime() > 0 ? show.endTime() : musicEndMs};
    if (span.toMs <= span.fromMs) {
        std::fprintf(stderr, "levelplot: the show ends before it starts\n");
        return 1;
    }
    return PngWriter::write(argv[1], plot(show, span)) ? 0 : 1;
}
