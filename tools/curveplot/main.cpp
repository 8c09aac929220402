// curveplot DIR: draws every curve a ramp can follow, with the engine's own track code,
// as small PNG plots in DIR (the language reference's pictures, docs/curves/). The same
// build always writes the same bytes.
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/FloatTrack.h"
#include "script/CurveName.h"
#include "tools/showgen/PngWriter.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;
constexpr int kMargin = 8;
constexpr uint32_t kRampMs = 1000;
// Values from -0.45 to 1.45 fit: back and elastic overshoot the two values.
constexpr double kLowest = -0.45;
constexpr double kHighest = 1.45;

int rowOf(double value) {
    const double share = (value - kLowest) / (kHighest - kLowest);
    return static_cast<int>((1.0 - share) * (kHeight - 1) + 0.5);
}

void fill(Picture& picture, float r, float g, float b) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.set(x, y, r, g, b);
    }
}

// The background, the lines of the from-value (0) and the to-value (1), and the ramp's
// start and end.
Picture grid() {
    Picture picture(kWidth, kHeight);
    fill(picture, 0.1f, 0.1f, 0.12f);
    for (int x = kMargin; x < kWidth - kMargin; ++x) {
        picture.set(x, rowOf(0.0), 0.35f, 0.35f, 0.4f);
        picture.set(x, rowOf(1.0), 0.35f, 0.35f, 0.4f);
    }
    for (int y = rowOf(1.0); y <= rowOf(0.0); ++y) {
        picture.set(kMargin, y, 0.25f, 0.25f, 0.3f);
        picture.set(kWidth - kMargin - 1, y, 0.25f, 0.25f, 0.3f);
    }
    return picture;
}

// Samples the track at each pixel column, as the frames would, and joins the samples.
void plot(Picture& picture, FloatTrack& track) {
    const int columns = kWidth - 2 * kMargin;
    int lastRow = rowOf(track.valueAt(0));
    for (int i = 0; i < columns; ++i) {
        const uint32_t timeMs = static_cast<uint32_t>(i * kRampMs / (columns - 1));
        const int row = rowOf(track.valueAt(timeMs));
        const int top = row < lastRow ? row : lastRow;
        const int bottom = row < lastRow ? lastRow : row;
        for (int y = top; y <= bottom; ++y) picture.set(kMargin + i, y, 1.0f, 0.8f, 0.3f);
        lastRow = row;
    }
}

bool writePlot(const std::string& folder, const std::string& name, const RampCurve& curve) {
    FloatTrack track;
    track.addCurve(0, 0.0f, kRampMs, 1.0f, curve);
    Picture picture = grid();
    plot(picture, track);
    return PngWriter::write(folder + "/" + name + ".png", picture);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: curveplot DIR\n", stderr);
        return 1;
    }
    const std::string folder = argv[1];
    bool written = true;
    for (int32_t i = 0; i < kNamedCurveCount; ++i) {
        RampCurve curve;
        curve.curve = static_cast<Curve>(i);
        written = writePlot(folder, CurveName::of(curve.curve), curve) && written;
    }
    RampCurve ease;
    ease.curve = Curve::Bezier;
    const float easePoints[4] = {0.25f, 0.1f, 0.25f, 1.0f};
    for (int i = 0; i < 4; ++i) ease.bezier[i] = easePoints[i];
    written = writePlot(folder, "bezier", ease) && written;
    RampCurve path;
    path.curve = Curve::Catmull;
    path.through = {0.8f, 0.2f, 1.2f};
    written = writePlot(folder, "catmull", path) && written;
    return written ? 0 : 1;
}
