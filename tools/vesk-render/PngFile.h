#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes width * height RGB pixels, top row first, as an 8-bit PNG; false after a
// one-line reason on stderr.
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);
