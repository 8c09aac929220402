#pragma once

#include "tools/showgen/Picture.h"

// Paints the show's backdrop pictures from formulas and a fixed-seed hash, so every run paints the
// same pixels. Textures meant to be scrolled tile seamlessly.
class PictureMaker {
public:
    static Picture sky(int size);       // tiling plasma clouds in night colours
    static Picture stars(int size);     // tiling star field on black, for additive layers
    static Picture grain(int size);     // faint tiling grey noise, for the noise layer
    static Picture rays(int size);      // sun rays from the centre on black
    static Picture vignette(int size);  // black, transparent in the middle
    static Picture white(int size);     // flat white, for flashes

    static float hash(int x, int y, int seed);  // 0..1, the same for the same arguments
    // Value noise on a lattice of cells that wraps every `period` cells.
    static float smoothNoise(float x, float y, int period, int seed);
};
