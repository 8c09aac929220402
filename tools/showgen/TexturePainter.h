#pragma once

#include <string>

#include "tools/showgen/Picture.h"

// Paints the models' textures and the title pictures.
class TexturePainter {
public:
    static Picture tiles(int size);   // glazed tiles, the knot's texture
    static Picture chrome(int size);  // a sphere map of sky, horizon and ground
    static Picture paint(int size);   // a smooth gradient, the gem's texture
    // Text in the pixel font, scaled to fill the picture's height, with a soft glow and
    // transparent around it.
    static Picture title(const std::string& text, int width, int height, float r, float g, float b);
};
