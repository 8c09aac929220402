#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Reading back what the programs wrote.

// The whole file; empty when it cannot be read.
std::string fileBytes(const std::string& path);
// Every file and folder below root, as paths relative to it.
std::set<std::string> folderListing(const std::string& root);

// An RGB picture read from a PNG file, top row first.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};
bool readRgbPng(const std::string& path, RgbPicture& picture);
