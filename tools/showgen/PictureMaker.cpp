/*
 * Computes each picture pixel by pixel from coordinates, sines and an integer hash, with no random
 * state kept between calls. The smooth noise blends hash values at lattice points, and the sky
 * sums several layers of it. Tiling pictures get their seamless edges by wrapping lattice cells or
 * pixel positions, or by using whole numbers of waves. The centred ones instead measure the
 * distance from the middle, with the half-width as 1.
 */
#include "tools/showgen/PictureMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kPi = 3.14159265f;

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
// The curve is flat at 0 and 1, so blends that use it show no creases along the lattice lines.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float PictureMaker::hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow by definition, and negative coordinates convert to
    // large values in a defined way.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly. The result includes both 0 and 1, so scaling it by size
    // can give size itself.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise on a lattice that wraps every `period` cells, so the picture tiles.
float PictureMaker::smoothNoise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x));
    int y0 = static_cast<int>(std::floor(y));
    float fx = smooth(x - static_cast<float>(x0));
    float fy = smooth(y - static_cast<float>(y0));
    auto at = [&](int cx, int cy) {
        // The double modulo brings negative cells into range as well: with period 4, cell 4
        // becomes 0 and cell -1 becomes 3. The period must be greater than 0.
        return hash(((cx % period) + period) % period, ((cy % period) + period) % period, seed);
    };
    float top = mix(at(x0, y0), at(x0 + 1, y0), fx);
    float bottom = mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return mix(top, bottom, fy);
}

Picture PictureMaker::sky(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(size);
            float v = static_cast<float>(y) / static_cast<float>(size);
            float n = 0.0f, amp = 0.5f;
            for (int octave = 0; octave < 4; ++octave) {
                // The layers have 4, 8, 16 and 32 cells across the picture. Passing the same
                // number as the period makes each layer meet itself at the edges.
                int cells = 4 << octave;
                n += amp * smoothNoise(u * cells, v * cells, cells, 11 + octave);
                amp *= 0.5f;
            }
            // The sine makes one full turn across and two down, so it tiles too; the noise added
            // to its phase bends the bands.
            float wave = 0.5f + 0.5f * std::sin(2.0f * kPi * (u + 2.0f * v) + n * 6.0f);
            // The four amplitudes add up to 0.9375, so t could reach 1.025 without the clamp.
            float t = clamp01(n * 1.2f - 0.1f);
            p.set(x, y, 0.05f + 0.55f * t * wave, 0.03f + 0.12f * t, 0.18f + 0.45f * t, 1.0f);
        }
    }
    return p;
}

Picture PictureMaker::stars(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        // A new picture is fully transparent, so the black background has to be painted to become
        // opaque.
        for (int x = 0; x < size; ++x) p.set(x, y, 0, 0, 0, 1);
    }
    for (int i = 0; i < size; ++i) {
        int cx = static_cast<int>(hash(i, 1, 7) * static_cast<float>(size));
        int cy = static_cast<int>(hash(i, 2, 7) * static_cast<float>(size));
        float bright = 0.4f + 0.6f * hash(i, 3, 7);
        float tint = hash(i, 4, 7);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // Brightness falls with squared distance: a direct neighbour gets 1 / 3.5 of the
                // centre and a pixel two steps away 1 / 11. The test below cuts the corners,
                // leaving 13 of the 25 pixels.
                float fall = bright / (1.0f + 2.5f * static_cast<float>(dx * dx + dy * dy));
                if (dx * dx + dy * dy > 4) continue;
                // Wrapping carries a star over the edge to the opposite side, and also handles a
                // centre that lands exactly on size. Where stars overlap, the later one replaces
                // the pixel.
                int px = (cx + dx + size) % size, py = (cy + dy + size) % size;
                p.set(px, py, fall * (0.8f + 0.2f * tint), fall * 0.85f,
                      fall * (1.0f - 0.3f * tint));
            }
        }
    }
    return p;
}

Picture PictureMaker::grain(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Each pixel is hashed on its own, so neighbours are unrelated and the edges show no
            // seam.
            float g = 0.12f * hash(x, y, 3);
            p.set(x, y, g, g, g, 1.0f);
        }
    }
    return p;
}

Picture PictureMaker::rays(int size) {
    Picture p(size, size);
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the picture symmetrical: size 4 gives
            // -0.75, -0.25, 0.25 and 0.75.
            float dx = (static_cast<float>(x) + 0.5f - half) / half;
            float dy = (static_cast<float>(y) + 0.5f - half) / half;
            float r = std::sqrt(dx * dx + dy * dy);
            float angle = std::atan2(dy, dx);
            // The cosine peaks nine times around the centre. A whole number is needed for the rays
            // to join where atan2 jumps from pi to -pi. The power narrows them: a base of 0.5
            // drops to 1/64.
            float ray = std::pow(0.5f + 0.5f * std::cos(9.0f * angle), 6.0f);
            // The fade reaches 0 at radius 1, so the corners stay black.
            float fade = clamp01(1.0f - r) * clamp01(1.0f - r);
            float glow = clamp01(0.35f - r) * 2.0f;
            float v = clamp01(ray * fade * 0.8f + glow);
            p.set(x, y, v, v * 0.6f, v * 0.25f, 1.0f);
        }
    }
    return p;
}

Picture PictureMaker::vignette(int size) {
    Picture p(size, size);
    float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - half) / half;
            float dy = (static_cast<float>(y) + 0.5f - half) / half;
            float r = std::sqrt(dx * dx + dy * dy);
            // Only alpha varies: 0 up to radius 0.55, about 0.63 at the middle of an edge, and 1
            // from about 1.26, just short of the corners.
            p.set(x, y, 0, 0, 0, clamp01((r - 0.55f) * 1.4f));
        }
    }
    return p;
}

Picture PictureMaker::white(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) p.set(x, y, 1, 1, 1, 1);
    }
    return p;
}
