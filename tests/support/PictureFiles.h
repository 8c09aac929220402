#pragma once

#include <string>

#include "tests/support/GlWindow.h"

// The picture files of the picture table (PictureTable.h), written by the tests
// themselves with libpng, libjpeg and plain bytes: 16 x 12 pixels of smooth ramps, with
// alpha where the kind has it, and a keyed corner where it has a colour key.
constexpr int kTableWidth = 16;
constexpr int kTableHeight = 12;

// Writes the picture of the kind named (a file name of kPictureKinds) to path; false
// when the name is no kind or the file cannot be written.
bool writePictureKind(const std::string& name, const std::string& path);

// What a reader must give for a kind that vesk's SDL_image here reads wrongly, top row
// first, as the format defines it: a colour key's pixels transparent black (as the
// other keyed kinds reach vesk's textures), a plain 32-bit BMP whose fourth bytes are
// all zero opaque. Empty for any other kind.
Picture statedPicture(const std::string& name);

// An arithmetic-coded JPEG: vesk reads it (libjpeg), the page's stb_image does not.
bool writeArithmeticJpeg(const std::string& path);
// A run-length coded 8-bit BMP: vesk here reads it, the page's stb_image does not.
bool writeRunLengthBmp(const std::string& path);
