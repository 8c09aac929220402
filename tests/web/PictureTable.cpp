/*
 * Writes a small show to disk for the page tests: a text script plus twelve little pictures in
 * PNG, JPEG and BMP, their pixels computed from formulas so that no picture files need to be kept.
 * The script and the pictures share the names in kPictureKinds, and writePicture turns a name into
 * the encoder call for it. Colours come from texel or grey whatever the format. The same row and
 * column arithmetic places the layers in the script and gives the pixel rectangles of plainCell
 * and blendedCell, so a change to the layout has to be made in both.
 */
#include "tests/web/PictureTable.h"

#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// The size is bound to other code: texel and grey stay within a byte only up to x = 15 and y = 11,
// and the palette needs 16 * 12 + 1 = 193 entries, where 256 is the limit.
constexpr int kWidth = 16;
constexpr int kHeight = 12;
// The grid: three pictures a row, each in a plain and a blended cell, six columns of
// 133 1/3 and rows of 100 pixels in the 800 x 600 view.
constexpr int kPicturesPerRow = 3;
constexpr double kCellWidth = 800.0 / 6;
constexpr int kCellHeight = 100;
constexpr int kCellMargin = 4;  // pixels kept off each cell edge

struct Rgba {
    int r, g, b, a;
};

// Smooth ramps (linear filtering magnifies them), alpha running from 0 to 255 across.
Rgba texel(int x, int y) {
    // Red runs from 8 to 248, green from 10 to 230, blue from 255 down to 47. The writers cast
    // these to bytes without clamping, so a steeper ramp would wrap round.
    return {16 * x + 8, 20 * y + 10, 255 - 8 * (x + y), 17 * x};
}

// Runs from 20 at the top left to exactly 255 at (15, 11), the largest value a byte holds.
int grey(int x, int y) {
    return 12 * x + 5 * y + 20;
}

// The keyed palette's transparent corner: one palette entry, yellow, alpha 0.
bool inKeyedCorner(int x, int y) {
    return x < 4 && y < 4;
}

// Encodes row by row: addPixel is called from left to right and appends one pixel's bytes, so it
// must add exactly what colorType and depth call for, or libpng reads past the row or takes
// shifted samples.
bool writePng(const std::string& path, int colorType, int depth,
              const std::function<void(int x, int y, std::vector<uint8_t>& row)>& addPixel,
              const std::function<void(png_structp, png_infop)>& extra = nullptr) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, with a nonzero value, so this must be set
    // before the first call that writes.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, depth, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Runs after the IHDR is set and before png_write_info, which writes the palette and
    // transparency chunks ahead of the pixels.
    if (extra) extra(png, info);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < kWidth; ++x) addPixel(x, y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

// A 16-bit sample whose low byte rounds the other way from its high byte.
void add16(std::vector<uint8_t>& row, int value) {
    // PNG stores the high byte first. For 8 the sample is 8 * 256 + 200 = 2248: dropping the low
    // byte gives 8, while scaling to 8 bits with rounding (2248 / 257 = 8.75) gives 9, so the two
    // ways of reading can be told apart.
    row.push_back(static_cast<uint8_t>(value));
    row.push_back(200);
}

// Gives each texel an entry of its own, after the yellow entry 0. The index 1 + y * kWidth + x
// must match the one writePalettePng puts in the pixels; the last, for (15, 11), is 192.
void paletteEntries(png_structp png, png_infop info, bool alpha, bool keyed) {
    std::vector<png_color> colors(1 + kWidth * kHeight);
    std::vector<png_byte> alphas(colors.size(), 255);
    colors[0] = {255, 255, 0};
    alphas[0] = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            const size_t i = 1 + y * kWidth + x;
            colors[i] = {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                         static_cast<png_byte>(c.b)};
            alphas[i] = alpha ? static_cast<png_byte>(c.a) : 255;
        }
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    // With neither flag no tRNS chunk is written and the palette is opaque. With keyed alone,
    // entry 0 is the one entry that is not 255.
    if (alpha || keyed) {
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
}

bool writePalettePng(const std::string& path, bool alpha, bool keyed) {
    return writePng(
        path, PNG_COLOR_TYPE_PALETTE, 8,
        [keyed](int x, int y, std::vector<uint8_t>& row) {
            // The 16 pixels of the corner share index 0; without keyed no pixel refers to that
            // entry.
            row.push_back(keyed && inKeyedCorner(x, y) ? 0 : 1 + y * kWidth + x);
        },
        [alpha, keyed](png_structp png, png_infop info) { paletteEntries(png, info, alpha, keyed); });
}

bool writeJpeg(const std::string& path, bool progressive, bool arithmetic) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Needs in_color_space and input_components already set, and resets the coding options, so the
    // quality, progression and arithmetic settings have to follow it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    cinfo.arith_code = arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<JSAMPLE> row;
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            row.insert(row.end(), {static_cast<JSAMPLE>(c.r), static_cast<JSAMPLE>(c.g),
                                   static_cast<JSAMPLE>(c.b)});
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// Least significant byte first, as BMP wants, whatever the byte order of the machine.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 24-bit, uncompressed, bottom row first, rows padded to four bytes.
bool writeBmp(const std::string& path) {
    // Rounds up to a multiple of four: 48 bytes of pixels stay 48, so at this width the padding
    // below adds nothing.
    const uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowBytes * kHeight;
    std::vector<uint8_t> out = {'B', 'M'};
    // The file's size: 14 bytes of file header, 40 of info header, then 576 of pixels, 630 in all.
    // The second 54 is the offset at which the pixels start.
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, kWidth);
    put32(out, kHeight);
    put32(out, 1 | (24 << 16));  // planes, bits per pixel
    // The rest of the info header: compression (0 is none), the size of the pixel data, two
    // resolutions and two colour counts, which may be zero.
    for (int i = 0; i < 6; ++i) put32(out, i == 1 ? pixelBytes : 0);
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            out.insert(out.end(), {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g),
                                   static_cast<uint8_t>(c.r)});
        }
        out.resize(out.size() + rowBytes - kWidth * 3, 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

// A name that matches no branch is written as a BMP, so a new PNG or JPEG kind needs a branch here
// as well as its entry in the table.
bool writePicture(const std::string& name, const std::string& path) {
    using Row = std::vector<uint8_t>;
    if (name == "rgb-8.png" || name == "rgba-8.png") {
        const bool alpha = name == "rgba-8.png";
        return writePng(path, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, 8,
                        [alpha](int x, int y, Row& row) {
                            const Rgba c = texel(x, y);
                            row.insert(row.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
                            if (alpha) row.push_back(uint8_t(c.a));
                        });
    }
    if (name == "rgba-16.png") {
        return writePng(path, PNG_COLOR_TYPE_RGBA, 16, [](int x, int y, Row& row) {
            const Rgba c = texel(x, y);
            for (int v : {c.r, c.g, c.b, c.a}) add16(row, v);
        });
    }
    if (name == "grey-8.png" || name == "grey-16.png") {
        const bool deep = name == "grey-16.png";
        return writePng(path, PNG_COLOR_TYPE_GRAY, deep ? 16 : 8, [deep](int x, int y, Row& row) {
            if (deep) add16(row, grey(x, y));
            else row.push_back(uint8_t(grey(x, y)));
        });
    }
    if (name == "grey-alpha-8.png") {
        return writePng(path, PNG_COLOR_TYPE_GRAY_ALPHA, 8, [](int x, int y, Row& row) {
            row.insert(row.end(), {uint8_t(grey(x, y)), uint8_t(texel(x, y).a)});
        });
    }
    if (name == "palette.png") return writePalettePng(path, false, false);
    if (name == "palette-alpha.png") return writePalettePng(path, true, false);
    if (name == "palette-key.png") return writePalettePng(path, false, true);
    if (name == "baseline.jpg") return writeJpeg(path, false, false);
    if (name == "progressive.jpg") return writeJpeg(path, true, false);
    return writeBmp(path);
}

// The show's x runs from -100 to 100 across the frame: column 0 is centred at -83.33, column 5 at
// 83.33.
double cellCentreX(int column) {
    return -100.0 + (column + 0.5) * 200.0 / 6;
}

// The y axis points up from the middle, 75 being the top edge. At 4 pixels a unit a row of 100
// pixels is 25 units, so row 0 is centred at 62.5 and row 3 at -12.5.
double cellCentreY(int row) {
    return 75.0 - (row + 0.5) * 25.0;
}

// The edges are truncated to whole pixels before the margin is taken off: column 1 of row 0 spans
// x from 133 + 4 = 137 to 266 - 4 = 262 and y from 4 to 96.
PixelRect cellRect(int column, int row) {
    return {static_cast<int>(column * kCellWidth) + kCellMargin, row * kCellHeight + kCellMargin,
            static_cast<int>((column + 1) * kCellWidth) - kCellMargin,
            (row + 1) * kCellHeight - kCellMargin};
}

}  // namespace

bool writePictureTableShow(const std::string& folder) {
    // mkdir makes one level at a time, so the parent must exist and folder comes before data. The
    // results are not looked at, as the folders may be there already; if one could not be made,
    // the script fails to open and the check after close returns false.
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    std::ofstream script(folder + "/data/script.txt", std::ios::binary);
    script << "Header\ntitle = \"Web pictures\"\nEnd\nResources\n";
    for (int i = 0; i < kPictureCount; ++i) {
        script << "pic" << i << " = image (data/" << kPictureKinds[i].name << " -repeat)\n";
    }
    script << "End\nObjects\n";
    for (int i = 0; i < kPictureCount; ++i) {
        script << "plain" << i << " = layer (pic" << i << ")\nblended" << i << " = layer (pic" << i
               << ")\n";
    }
    script << "End\nScript\n";
    for (int i = 0; i < kPictureCount; ++i) {
        const int row = i / kPicturesPerRow;
        // Picture 4 goes to row 1, column 2, with its blended twin in column 3.
        const int column = (i % kPicturesPerRow) * 2;
        script << "@0 enable (plain" << i << " blended" << i << ")\n@0 blended" << i
               << ".blending = 1\n";
        for (int k = 0; k < 2; ++k) {
            const std::string object = (k == 0 ? "plain" : "blended") + std::to_string(i);
            script << "@0 " << object << ".zoom = " << 100.0 / 6 << "\n@0 " << object
                   << ".pos.x = " << cellCentreX(column + k) << "\n@0 " << object
                   << ".pos.y = " << cellCentreY(row) << "\n";
        }
    }
    script << "@1 end\nEnd\n";
    // Closed before the check, so that a failure to flush the last of the script counts too.
    script.close();
    if (!script) return false;
    for (const PictureKind& kind : kPictureKinds) {
        // Stops at the first failure and leaves the files written so far in place.
        if (!writePicture(kind.name, folder + "/data/" + kind.name)) return false;
    }
    return true;
}

bool writeArithmeticJpeg(const std::string& path) {
    return writeJpeg(path, false, true);
}

PixelRect plainCell(int picture) {
    return cellRect((picture % kPicturesPerRow) * 2, picture / kPicturesPerRow);
}

// The cell just right of the plain one, as k = 1 places it in the script.
PixelRect blendedCell(int picture) {
    return cellRect((picture % kPicturesPerRow) * 2 + 1, picture / kPicturesPerRow);
}
