#pragma once

#include <cstdint>

#include "objects/ObjectServices.h"

// The show's aspect as the smallest whole ratio, 4:3 by default: objects that draw in the
// view 200 units wide get its height from it. Kept whole so that a 4:3 show computes its
// heights with the very operations (times 3, over 4) it always has: its pixels stay the same.
struct ShowAspect {
    float wide = 4.0f;
    float high = 3.0f;

    static ShowAspect of(const ShowSize& size) {
        ShowAspect aspect;
        if (size.width <= 0 || size.height <= 0) return aspect;
        int32_t a = size.width;
        int32_t b = size.height;
        while (b != 0) {
            const int32_t rest = a % b;
            a = b;
            b = rest;
        }
        aspect.wide = static_cast<float>(size.width / a);
        aspect.high = static_cast<float>(size.height / a);
        return aspect;
    }
};
