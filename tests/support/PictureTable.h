#pragma once

#include <string>

// The pictures every reader of a show's pictures must read to vesk's pixels (the web
// page's, the desktop releases'): every kind of PNG, JPEG and BMP a show may hold, each
// written by PictureFiles. The show "pictures" draws each twice in one frame: plainly
// (its colours, alpha or not) and blended over black.
struct PictureKind {
    const char* name;  // the file name under data/
    // vesk's SDL_image here reads the kind otherwise than the format says (statedPicture
    // in PictureFiles.h tells what it holds): it is compared with that instead.
    bool readWronglyHere;
};

constexpr PictureKind kPictureKinds[] = {
    {"rgb-8.png", false},
    {"rgb-16.png", false},
    {"rgba-8.png", false},
    {"rgba-16.png", false},
    {"grey-1.png", false},
    {"grey-2.png", false},
    {"grey-4.png", false},
    {"grey-8.png", false},
    {"grey-16.png", false},
    {"grey-alpha-8.png", false},
    {"grey-alpha-16.png", false},
    {"palette-1.png", false},
    {"palette-2.png", false},
    {"palette-4.png", false},
    {"palette.png", false},
    {"palette-alpha.png", false},
    {"palette-key.png", false},
    {"palette-partly-transparent.png", false},
    {"rgba-8-interlaced.png", false},
    {"palette-4-key-interlaced.png", false},
    {"rgb-key-8.png", false},
    {"rgb-key-16.png", true},
    {"grey-key-8.png", true},
    {"grey-key-16.png", true},
    {"baseline.jpg", false},
    {"progressive.jpg", false},
    {"grey.jpg", false},
    {"rgb-24.bmp", false},
    {"rgb-16.bmp", false},
    {"palette-8.bmp", false},
    {"rgba-32.bmp", false},
    {"xrgb-32.bmp", true},
};
constexpr int kPictureCount = sizeof kPictureKinds / sizeof kPictureKinds[0];

// The time the readers draw the show at, and its window's title.
constexpr unsigned kPictureTableMs = 500;
constexpr const char* kPictureTableTitle = "Picture table";

// Which files the show draws: the kinds' own, or, for vesk here to draw the reference,
// the stated picture (an RGBA PNG) in place of each kind it reads wrongly.
enum class TableFiles { Own, Stated };

// Writes the show (data/script.txt and its pictures) into folder, showing from 0 to
// endSeconds; false when it cannot.
bool writePictureTableShow(const std::string& folder, TableFiles files = TableFiles::Own,
                           int endSeconds = 1);

// Where picture i's two cells lie in the 800 x 600 frame, in pixels from the top left,
// shrunk so that no edge of a cell is included.
struct PixelRect {
    int left, top, right, bottom;  // right and bottom excluded
};
PixelRect plainCell(int picture);
PixelRect blendedCell(int picture);
