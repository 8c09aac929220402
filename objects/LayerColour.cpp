/*
 * Stores colour parameters by number and turns them into the RGBA that objects draw with;
 * brightness scales the three colours but leaves alpha alone.
 */
#include "objects/LayerColour.h"

#include "objects/LayerView.h"

void LayerColour::set(int which, float value) {
    switch (which) {
        case 0:
            r = value;
            break;
        case 1:
            g = value;
            break;
        case 2:
            b = value;
            break;
        case 3:
            brightness = value;
            break;
        case 4:
            alpha = value;
            break;
        case 5:
            // The remainder keeps its sign: 5.9 gives 2, and -4 gives -1, which setBlending draws
            // opaque.
            blending = LayerView::truncateToInt(value) % LayerView::kBlendingModes;
            break;
        default:
            break;
    }
}

void LayerColour::tint(float rgba[4]) const {
    rgba[0] = r * brightness;
    rgba[1] = g * brightness;
    rgba[2] = b * brightness;
    rgba[3] = alpha;
}
