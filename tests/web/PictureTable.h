#pragma once

#include <string>

// The pictures the web page must read to vesk's pixels: every kind of PNG, JPEG and BMP
// a show may hold, written by the test itself (libpng, libjpeg, plain bytes), 16 x 12
// pixels of smooth ramps with alpha where the kind has it. The show "pictures" draws each
// twice in one frame: plainly (its colours, alpha or not) and blended over black.
struct PictureKind {
    const char* name;  // the file name under data/
};

constexpr PictureKind kPictureKinds[] = {
    {"rgb-8.png"},      {"rgba-8.png"},      {"rgba-16.png"},       {"grey-8.png"},
    {"grey-16.png"},    {"grey-alpha-8.png"}, {"palette.png"},       {"palette-alpha.png"},
    {"palette-key.png"}, {"baseline.jpg"},    {"progressive.jpg"},   {"rgb-24.bmp"},
};
constexpr int kPictureCount = sizeof kPictureKinds / sizeof kPictureKinds[0];

// The time the page and vesk-render draw the show at.
constexpr unsigned kPictureTableMs = 500;

// Writes the show (data/script.txt and every picture) into folder; false when it cannot.
bool writePictureTableShow(const std::string& folder);
// An arithmetic-coded JPEG: vesk reads it (libjpeg), the page's stb_image does not.
bool writeArithmeticJpeg(const std::string& path);

// Where picture i's two cells lie in the 800 x 600 frame, in pixels from the top left,
// shrunk so that no edge of a cell is included.
struct PixelRect {
    int left, top, right, bottom;  // right and bottom excluded
};
PixelRect plainCell(int picture);
PixelRect blendedCell(int picture);
