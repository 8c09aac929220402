#pragma once

#include <cstdint>

// The colour and blending parameters that layers, shader layers and text share. Each
// object lists them together, in this order, from its first colour parameter on.
struct LayerColour {
    static constexpr int kParameters = 6;  // r, g, b, brightness, alpha, blending

    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float brightness = 1.0f;
    float alpha = 1.0f;
    int32_t blending = 0;  // 0 opaque, 1 alpha blending, 2 additive (-2 .. 2 as set)

    // which: 0 .. kParameters - 1, in the order above.
    void set(int which, float value);
    // The colour things are drawn with: r, g and b times brightness, and alpha.
    void tint(float rgba[4]) const;
};
