#pragma once

#include <string>
#include <vector>

// A picture file decoded as the web page decodes it: with Debian's stb_image (PNG, JPEG
// and BMP), to the bytes SDL_image gives the desktop engine. Built for the browser and,
// so that a release can refuse up front what the page cannot read, natively for
// web-picture-check. Knows no SDL or GL.
class StbPicture {
public:
    enum class Result { Loaded, CannotOpen, CannotDecode };

    // Reads file into rgba (width x height RGBA bytes, top row first). When it cannot be
    // opened or decoded, reason says why (stb_image's reason for the latter).
    Result load(const char* file, std::string& reason);

    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

private:
    // The pixels of a colour key become transparent black, as in vesk's textures.
    void keyOut(const std::vector<unsigned char>& bytes);
    // SDL widens the channels of a 16-bit BMP to bytes by shifting them up, and stb_image
    // by repeating their top bits below: the page keeps SDL's bytes. (SDL has a table of
    // its own for the 5-6-5 layout, within a unit of stb_image's bytes.)
    void widenAsSdl(const std::vector<unsigned char>& bytes);
};
