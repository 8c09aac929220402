#pragma once

#include <string>

#include "tools/showgen/Picture.h"

// Paints the models' textures.
class TexturePainter {
public:
    static Picture tiles(int size);   // glazed tiles, the knot's texture
    static Picture chrome(int size);  // a sphere map of sky, horizon and ground
    static Picture paint(int size);   // a smooth gradient, the gem's texture
};
