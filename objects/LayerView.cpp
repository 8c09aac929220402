/*
 * Helpers for drawing flat pictures over a pipe's view: each push needs a matching pop, which
 * brings back the caller's matrices, while the blending state set in between stays.
 */
#include "objects/LayerView.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

namespace LayerView {

namespace {

constexpr int kAlphaBlending = 1;
constexpr int kAdditive = 2;

}  // namespace

void push(double left, double right, double bottom, double top) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void pop() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void setBlending(int32_t blending) {
    glEnable(GL_BLEND);
    if (blending == kAlphaBlending) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blending == kAdditive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glDisable(GL_BLEND);
    }
}

int32_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The largest int32_t has no exact float, so the test uses 2147483648, the first value too
    // large to convert.
    if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t greatestCommonDivisor(int32_t a, int32_t b) {
    // 16 and 12 become 12 and 4, then 4 and 0, giving 4; a zero b returns a unchanged.
    while (b != 0) {
        const int32_t rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

}  // namespace LayerView
