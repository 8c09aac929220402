#pragma once

#include <cstdint>

// What layers and shader layers share: their view of the pipe and their blending.
namespace LayerView {

// The view is 200 units wide with the origin in its centre; its height follows the
// show's aspect (150 at 4:3, 112.5 at 16:9).
constexpr double kHalfWidth = 100.0;
constexpr int kBlendingModes = 3;

// Pushes both matrices and sets an orthographic view with these bounds; the modelview
// matrix is left selected.
void push(double left, double right, double bottom, double top);
// Pops both matrices, leaving the modelview matrix selected.
void pop();
// 1 alpha blending, 2 additive, anything else opaque.
void setBlending(int32_t blending);
// Truncates toward zero like a plain conversion, but gives NaN as 0 and saturates values
// beyond the 32-bit range instead of leaving them undefined.
int32_t truncateToInt(float value);
int32_t greatestCommonDivisor(int32_t a, int32_t b);

}  // namespace LayerView
