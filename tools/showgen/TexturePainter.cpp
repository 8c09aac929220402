/*
 * Computes three square textures pixel by pixel from formulas, with no image input. Each function
 * fills a Picture of the requested size and returns it, with alpha 1 throughout. They share no
 * state and use only clamp01, mix and, for the tiles, PictureMaker::hash.
 */
#include "tools/showgen/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/showgen/PictureMaker.h"

namespace {

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Picture TexturePainter::tiles(int size) {
    Picture p(size, size);
    const int cells = 8;
    // The size must be at least 8, or a cell would be 0 and the divisions below would fail. A
    // multiple of 8 gives whole tiles: 128 makes cells of 16 pixels.
    int cell = size / cells;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int cx = x / cell, cy = y / cell;
            float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
            float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
            // Distance to the nearest side as a share of the tile. With 16-pixel cells, pixels 0,
            // 1 and 15 fall below 0.07, so the dark joint between two tiles is three pixels wide.
            float edge = std::min(std::min(fx, 1.0f - fx), std::min(fy, 1.0f - fy));
            float grout = edge < 0.07f ? 0.25f : 1.0f;
            // Light comes from above and slightly from the right: the factor falls by 0.5 from the
            // top of a tile to its bottom and rises by 0.2 from left to right.
            float bevel = clamp01(0.75f + (0.5f - fy) * 0.5f + (fx - 0.5f) * 0.2f);
            // Hashing the tile's indices rather than the pixel's gives each tile one even shade.
            float shade = 0.85f + 0.15f * PictureMaker::hash(cx, cy, 5);
            bool warm = ((cx + cy) & 1) != 0;
            float r = warm ? 1.0f : 0.2f, g = warm ? 0.55f : 0.85f, b = warm ? 0.2f : 0.95f;
            float k = grout * bevel * shade;
            p.set(x, y, r * k, g * k, b * k, 1.0f);
        }
    }
    return p;
}

Picture TexturePainter::chrome(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sphere-map layout: the picture is a mirror ball seen from the front. Rows are
            // stored from the top, which the engine shows as the top of the texture.
            float nx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            float ny = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f;
            // The corners lie outside the ball. Capping at 1 keeps the square root off negative
            // numbers and makes nz and ry 0 there, so the corners take the ground colour at the
            // horizon.
            float rr = std::min(1.0f, nx * nx + ny * ny);
            float nz = std::sqrt(1.0f - rr);
            // Twice nz times the normal, the reflection of a viewer straight ahead. It peaks at 1
            // where nx is 0 and ny about 0.71, so the zenith shows partway up the ball and the rim
            // mirrors the horizon.
            float ry = 2.0f * nz * ny;  // up component of the reflected view ray
            float rx = 2.0f * nz * nx;
            float r, g, b;
            if (ry > 0.0f) {
                float sky = std::pow(ry, 0.6f);
                r = mix(1.0f, 0.15f, sky);
                g = mix(0.75f, 0.3f, sky);
                b = mix(0.55f, 0.9f, sky);
                // The high power narrows the cosine's peaks to thin streaks, which fade towards
                // the zenith. The max is needed because an even power would turn the negative half
                // into extra streaks between them.
                float stripe = std::pow(std::max(0.0f, std::cos(rx * 9.0f)), 30.0f) * (1.0f - sky);
                r += stripe;
                g += stripe;
                b += stripe;
            } else {
                float ground = std::pow(-ry, 0.5f);
                r = mix(0.5f, 0.08f, ground);
                g = mix(0.35f, 0.05f, ground);
                b = mix(0.3f, 0.12f, ground);
            }
            // A round glow placed by position on the picture, not by reflected direction. It is
            // added last, so the sums can exceed 1 near its centre.
            float sun =
                std::exp(-((nx - 0.35f) * (nx - 0.35f) + (ny - 0.45f) * (ny - 0.45f)) * 60.0f);
            p.set(x, y, r + sun, g + sun, b + sun, 1.0f);
        }
    }
    return p;
}

Picture TexturePainter::paint(int size) {
    Picture p(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Dividing by size - 1 puts exactly 0 and 1 on the outer pixels, so the size must be
            // at least 2.
            float u = static_cast<float>(x) / static_cast<float>(size - 1);
            float v = static_cast<float>(y) / static_cast<float>(size - 1);
            float band = 0.5f + 0.5f * std::sin((u + v) * 12.0f);
            p.set(x, y, mix(0.9f, 0.2f, v), mix(0.2f, 0.9f, u) * (0.7f + 0.3f * band),
                  mix(0.6f, 1.0f, band), 1.0f);
        }
    }
    return p;
}
