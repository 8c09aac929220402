/*
 * Writes small test pictures in many PNG, JPEG and BMP variants, and states the pixels some of
 * them should decode to. Formulas of the pixel position give the colours, so a writer and an
 * expected picture agree without sharing data. PNG variants go through one writer that takes a
 * callback for the pixels and another for palette or key, while BMP files are put together byte by
 * byte. writePictureKind finds the writer by name in a table; the arithmetic JPEG and the
 * run-length BMP have entry points of their own.
 */
#include "tests/support/PictureFiles.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// The size is bound by the palette kinds: they give each pixel an entry of its own, with one more
// for the key, and an index is one byte. The table can therefore hold no more than 255 pixels.
constexpr int kWidth = kTableWidth;
constexpr int kHeight = kTableHeight;

// Channels are int so that the formulas can be worked out and shifted without wrapping; the
// writers narrow them to bytes.
struct Rgba {
    int r, g, b, a;
};

// Smooth ramps (linear filtering magnifies them), alpha running from 0 to 255 across.
Rgba texel(int x, int y) {
    // Pixel (2, 3) is {40, 70, 215, 34}. Each channel must stay within 0 to 255 over the whole
    // table, since the later casts to a byte would wrap: alpha reaches 255 at x = 15 and green
    // would pass it at y = 13.
    return {16 * x + 8, 20 * y + 10, 255 - 8 * (x + y), 17 * x};
}

int grey(int x, int y) {
    return 12 * x + 5 * y + 20;
}

// Of levels steps, in diagonal bands from the top left: a ramp for few bits a sample.
int band(int x, int y, int levels) {
    // The divisor is one more than the largest x + y, so the result stays below levels. In a 16 by
    // 12 table with four levels the last pixel gives 26 * 4 / 27 = 3.
    return (x + y) * levels / (kWidth + kHeight - 1);
}

Rgba bandColour(int i, int levels) {
    // A single level would otherwise divide by zero. With 16 levels last is 15, and band 3 is red
    // 40 + 600 / 15 = 80 and green 220 - 480 / 15 = 188.
    const int last = levels > 1 ? levels - 1 : 1;
    return {40 + 200 * i / last, 220 - 160 * i / last, 120, 255};
}

// The keyed corner of the pictures with a colour key, in colours the ramps never hold.
bool inKeyedCorner(int x, int y) {
    return x < 4 && y < 4;
}
// The ramp's red is always a multiple of 8 and its green always even, so neither can be 255.
constexpr Rgba kKeyColour = {255, 255, 0, 0};
// The grey ramp must not reach this value outside the corner. It would at (17, 6), where 204 + 30
// + 20 = 254, so a wider table needs a look at this key.
constexpr int kGreyKey = 254;
// A 16-bit key's low bytes differ from its high bytes: the key is the whole value.
constexpr int kKeyLowByte = 77;

using Row = std::vector<uint8_t>;
using AddPixel = std::function<void(int x, int y, Row& row)>;
using Extra = std::function<void(png_structp, png_infop)>;

// colorType is one of libpng's PNG_COLOR_TYPE values and depth the bits a sample, or an index in a
// palette picture.
struct PngFormat {
    int colorType;
    int depth;
    bool interlaced = false;
};

// A row holds one byte a sample below 8 bits (libpng packs them) and two, most
// significant first, at 16.
bool writePng(const std::string& path, const PngFormat& format, const AddPixel& addPixel,
              const Extra& extra = nullptr) {
    std::vector<Row> rows(kHeight);
    for (int y = 0; y < kHeight; ++y) {
        // The callback alone decides how long a row gets. It must append exactly the samples the
        // colour type and depth call for, because libpng is given only a pointer and reads as many
        // bytes as the header implies.
        for (int x = 0; x < kWidth; ++x) addPixel(x, y, rows[y]);
    }
    std::vector<png_bytep> rowPointers;
    // The pointers are taken once all rows are full, since appending to a row can move its
    // storage.
    for (Row& row : rows) rowPointers.push_back(row.data());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero.
    // The rows and their pointers are declared above it, so the return below still frees them.
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, format.depth, format.colorType,
                 format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // A palette or a transparent key belongs between the header fields and png_write_info, which
    // writes those chunks out ahead of the pixels.
    if (extra) extra(png, info);
    png_write_info(png, info);
    // The rows hold a byte for each small sample, and this makes libpng squeeze them together:
    // eight to a byte at depth 1, two at depth 4.
    if (format.depth < 8) png_set_packing(png);
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes what is still buffered, so a full disk may show only here.
    return std::fclose(file) == 0;
}

// A 16-bit sample whose low byte rounds the other way from its high byte.
void add16(Row& row, int value, int low = 200) {
    // The high byte goes first, as PNG stores it. Value 40 becomes 40 * 256 + 200 = 10440:
    // dropping the low byte gives 40, while scaling by 1 / 257 gives 40.6, which rounds to 41. A
    // decoder's choice between the two is thus visible.
    row.push_back(static_cast<uint8_t>(value));
    row.push_back(static_cast<uint8_t>(low));
}

void addSample(Row& row, int value, int depth) {
    if (depth == 16)
        add16(row, value);
    else
        row.push_back(static_cast<uint8_t>(value));
}

bool writeColourPng(const std::string& path, int depth, bool alpha, bool interlaced = false) {
    // The alpha flag picks the colour type here and the fourth sample below, and the two must
    // agree for the row length to be right.
    const PngFormat format{alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, depth, interlaced};
    return writePng(path, format, [depth, alpha](int x, int y, Row& row) {
        const Rgba c = texel(x, y);
        for (int v : {c.r, c.g, c.b}) addSample(row, v, depth);
        if (alpha) addSample(row, c.a, depth);
    });
}

bool writeGreyPng(const std::string& path, int depth, bool alpha) {
    const PngFormat format{alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY, depth};
    return writePng(path, format, [depth, alpha](int x, int y, Row& row) {
        // Below 8 bits a sample is a small number and not a brightness up to 255, so the bands
        // supply it: depth 2 gives the values 0 to 3.
        addSample(row, depth < 8 ? band(x, y, 1 << depth) : grey(x, y), depth);
        if (alpha) addSample(row, texel(x, y).a, depth);
    });
}

// The corner holds the key, in all 16 bits when the depth is 16.
bool writeKeyedRgbPng(const std::string& path, int depth) {
    png_color_16 key{};
    // The -1 is never used as a sample, since low is looked at only when the depth is 16.
    const int low = depth == 16 ? kKeyLowByte : -1;
    // At 16 bits red and green are 255 * 256 + 77 = 65357, and blue, whose high byte is 0, is 77.
    key.red = static_cast<png_uint_16>(depth == 16 ? kKeyColour.r << 8 | low : kKeyColour.r);
    key.green = static_cast<png_uint_16>(depth == 16 ? kKeyColour.g << 8 | low : kKeyColour.g);
    key.blue = static_cast<png_uint_16>(depth == 16 ? kKeyColour.b << 8 | low : kKeyColour.b);
    return writePng(
        path, {PNG_COLOR_TYPE_RGB, depth},
        [depth, low](int x, int y, Row& row) {
            const Rgba c = inKeyedCorner(x, y) ? kKeyColour : texel(x, y);
            for (int v : {c.r, c.g, c.b}) {
                // The corner needs the key's own low byte. With addSample's 200 red would be 65480
                // instead of 65357, and no pixel would match the key.
                if (depth == 16 && inKeyedCorner(x, y))
                    add16(row, v, low);
                else
                    addSample(row, v, depth);
            }
        },
        [key](png_structp png, png_infop info) { png_set_tRNS(png, info, nullptr, 0, &key); });
}

bool writeKeyedGreyPng(const std::string& path, int depth) {
    png_color_16 key{};
    // At 16 bits this is 254 * 256 + 77 = 65101, which the corner's two bytes below must repeat
    // exactly.
    key.gray = static_cast<png_uint_16>(depth == 16 ? kGreyKey << 8 | kKeyLowByte : kGreyKey);
    return writePng(
        path, {PNG_COLOR_TYPE_GRAY, depth},
        [depth](int x, int y, Row& row) {
            if (!inKeyedCorner(x, y))
                addSample(row, grey(x, y), depth);
            else if (depth == 16)
                add16(row, kGreyKey, kKeyLowByte);
            else
                row.push_back(kGreyKey);
        },
        [key](png_structp png, png_infop info) { png_set_tRNS(png, info, nullptr, 0, &key); });
}

// Entry 0, yellow, is the keyed corner's; one entry a pixel follows.
void paletteEntries(png_structp png, png_infop info, bool alpha, bool keyed) {
    // One entry a pixel plus the key's. Entry 0 is there for unkeyed pictures too, but no pixel of
    // theirs points to it.
    std::vector<png_color> colors(1 + kWidth * kHeight);
    std::vector<png_byte> alphas(colors.size(), 255);
    colors[0] = {kKeyColour.r, kKeyColour.g, kKeyColour.b};
    alphas[0] = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            // Must match the index that writePalettePng puts in the rows, or pixels would show
            // their neighbours' colours.
            const size_t i = 1 + y * kWidth + x;
            colors[i] = {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                         static_cast<png_byte>(c.b)};
            alphas[i] = alpha ? static_cast<png_byte>(c.a) : 255;
        }
    }
    png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    // Without alpha or key the transparency chunk is left out altogether, so the picture is a
    // plain opaque palette.
    if (alpha || keyed) {
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    }
}

bool writePalettePng(const std::string& path, bool alpha, bool keyed) {
    return writePng(
        path, {PNG_COLOR_TYPE_PALETTE, 8},
        [keyed](int x, int y, Row& row) {
            // The corner's pixels share entry 0, so the entries made for their own positions stay
            // unused.
            row.push_back(keyed && inKeyedCorner(x, y) ? 0 : 1 + y * kWidth + x);
        },
        [alpha, keyed](png_structp png, png_infop info) {
            paletteEntries(png, info, alpha, keyed);
        });
}

// A palette of as many entries as the depth holds, in bands; keyed, entry 0 is the keyed
// corner's and the bands use the others.
bool writeBandPalettePng(const std::string& path, int depth, bool keyed, bool interlaced) {
    const int entries = 1 << depth;
    // Keying costs the bands one entry: at depth 4 they have 15 levels, 0 to 14, and shifting by
    // one gives the indices 1 to 15.
    const int first = keyed ? 1 : 0;
    return writePng(
        path, {PNG_COLOR_TYPE_PALETTE, depth, interlaced},
        [=](int x, int y, Row& row) {
            row.push_back(keyed && inKeyedCorner(x, y) ? 0 : first + band(x, y, entries - first));
        },
        [=](png_structp png, png_infop info) {
            std::vector<png_color> colors(entries);
            // Colours start at first, so entry i takes band colour i - first, undoing the shift
            // made in the rows.
            for (int i = first; i < entries; ++i) {
                const Rgba c = bandColour(i - first, entries - first);
                colors[i] = {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                             static_cast<png_byte>(c.b)};
            }
            if (keyed) colors[0] = {kKeyColour.r, kKeyColour.g, kKeyColour.b};
            png_set_PLTE(png, info, colors.data(), entries);
            // Only the keyed entry listed: the others are opaque.
            const png_byte transparent = 0;
            if (keyed) png_set_tRNS(png, info, &transparent, 1, nullptr);
        });
}

// Sixteen entries in bands: the first two wholly transparent, the others ever more
// opaque. With more than one transparent entry SDL_image keeps their colours.
bool writePartlyTransparentPalettePng(const std::string& path) {
    constexpr int kEntries = 16;
    return writePng(
        path, {PNG_COLOR_TYPE_PALETTE, 8},
        [](int x, int y, Row& row) { row.push_back(static_cast<uint8_t>(band(x, y, kEntries))); },
        [](png_structp png, png_infop info) {
            std::vector<png_color> colors(kEntries);
            std::vector<png_byte> alphas(kEntries);
            for (int i = 0; i < kEntries; ++i) {
                const Rgba c = bandColour(i, kEntries);
                colors[i] = {static_cast<png_byte>(c.r), static_cast<png_byte>(c.g),
                             static_cast<png_byte>(c.b)};
                // Entry 2 gets 34 and entry 15 gets 255. Entry 1 would get 17 by the same rule but
                // is held at 0, which makes the second transparent entry.
                alphas[i] = static_cast<png_byte>(i < 2 ? 0 : 17 * i);
            }
            png_set_PLTE(png, info, colors.data(), kEntries);
            png_set_tRNS(png, info, alphas.data(), kEntries, nullptr);
        });
}

// The table below fills this by position, so the order of the flags matters: progressive,
// arithmetic, grey.
struct JpegFormat {
    bool progressive = false;
    bool arithmetic = false;
    bool grey = false;
};

bool writeJpeg(const std::string& path, const JpegFormat& format) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, as creating it can
    // already report an error. The standard handler ends the program, so false comes only from
    // opening or closing the file.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = format.grey ? 1 : 3;
    cinfo.in_color_space = format.grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space and overwrite the coding options, so this
    // comes after the former and before the quality, progression and arithmetic settings.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (format.progressive) jpeg_simple_progression(&cinfo);
    cinfo.arith_code = format.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < kHeight; ++y) {
        std::vector<JSAMPLE> row;
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            if (format.grey)
                row.push_back(static_cast<JSAMPLE>(grey(x, y)));
            else
                row.insert(row.end(), {JSAMPLE(c.r), JSAMPLE(c.g), JSAMPLE(c.b)});
        }
        // libjpeg takes an array of row pointers; handing over one row at a time lets the buffer
        // be rebuilt for each line.
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

// BMP numbers are little-endian, so the lowest byte goes first: 1 becomes 01 00.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 2; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// As put16 with four bytes: 2835, which is 0x0B13, becomes 13 0B 00 00.
void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

constexpr uint32_t kBmpPlain = 0;       // BI_RGB
constexpr uint32_t kBmpRunLength8 = 1;  // BI_RLE8
constexpr uint32_t kBmpBitFields = 3;   // BI_BITFIELDS
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV5HeaderSize = 124;

// Only a headerSize of kV5HeaderSize adds the fields past the first 40 bytes. The palette may stay
// empty for formats that store colours directly.
struct BmpFormat {
    int bitsPerPixel;
    uint32_t compression = kBmpPlain;
    uint32_t headerSize = kInfoHeaderSize;
    std::vector<uint32_t> palette;  // 0x00RRGGBB each
};

// The header fields past the 40-byte header's: a V5 header's masks (alpha included) and
// sRGB colour space, all else zero.
void addV5Fields(std::vector<uint8_t>& out) {
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put32(out, mask);
    put32(out, 0x73524742);  // 'sRGB'
    // The four masks and the colour space took 20 bytes, leaving 124 - 40 - 20 = 64, that is 16
    // zero words. The header must come to exactly its stated size, or the pixel offset would be
    // wrong.
    for (uint32_t i = 0; i < (kV5HeaderSize - kInfoHeaderSize - 20) / 4; ++i) put32(out, 0);
}

// The pixels come bottom row first, each row padded to four bytes.
bool writeBmp(const std::string& path, const BmpFormat& format,
              const std::vector<uint8_t>& pixels) {
    // The pixels follow the 14-byte file header, the info header and the palette. With a short
    // header and 16 entries they start at 14 + 40 + 64 = 118.
    const uint32_t offset =
        14 + format.headerSize + 4 * static_cast<uint32_t>(format.palette.size());
    std::vector<uint8_t> out = {'B', 'M'};
    put32(out, offset + static_cast<uint32_t>(pixels.size()));
    put32(out, 0);
    put32(out, offset);
    put32(out, format.headerSize);
    put32(out, kWidth);
    // A positive height tells the reader that rows run from the bottom up, the order in which the
    // callers supply them.
    put32(out, kHeight);
    put16(out, 1);  // planes
    put16(out, static_cast<uint32_t>(format.bitsPerPixel));
    put32(out, format.compression);
    put32(out, static_cast<uint32_t>(pixels.size()));
    put32(out, 2835);  // 72 dpi, both ways
    put32(out, 2835);
    put32(out, static_cast<uint32_t>(format.palette.size()));
    put32(out, 0);
    if (format.headerSize == kV5HeaderSize) addV5Fields(out);
    // Little-endian order turns 0x00RRGGBB into blue, green, red and a zero, which is how a BMP
    // palette entry is laid out.
    for (uint32_t colour : format.palette) put32(out, colour);
    out.insert(out.end(), pixels.begin(), pixels.end());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A file that could not be opened leaves the stream in a failed state, the write then does
    // nothing, and this gives false.
    return static_cast<bool>(file);
}

std::vector<uint8_t> bmpRows(int bitsPerPixel, const AddPixel& addPixel) {
    // Rounds up to a multiple of four: five pixels of 24 bits are 15 bytes, padded to 16. Dividing
    // by 8 first is exact because the depths used here are whole bytes.
    const size_t rowBytes = (static_cast<size_t>(kWidth) * bitsPerPixel / 8 + 3) / 4 * 4;
    std::vector<uint8_t> pixels;
    // Counting y down puts the bottom row first, while the callback still sees y from the top, as
    // in the PNG writers.
    for (int y = kHeight - 1; y >= 0; --y) {
        Row row;
        for (int x = 0; x < kWidth; ++x) addPixel(x, y, row);
        row.resize(rowBytes, 0);
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return pixels;
}

// B, G, R (and A) bytes, as BMP stores them.
bool writeTrueColourBmp(const std::string& path, int bitsPerPixel, bool withAlpha) {
    // The 40-byte header has no place for an alpha mask, so alpha needs the V5 header and the
    // bit-field form.
    const BmpFormat format = withAlpha ? BmpFormat{bitsPerPixel, kBmpBitFields, kV5HeaderSize, {}}
                                       : BmpFormat{bitsPerPixel, kBmpPlain, kInfoHeaderSize, {}};
    return writeBmp(path, format, bmpRows(bitsPerPixel, [=](int x, int y, Row& row) {
                        const Rgba c = texel(x, y);
                        row.insert(row.end(), {uint8_t(c.b), uint8_t(c.g), uint8_t(c.r)});
                        // Without alpha the fourth byte is only filler and is written as 0. A
                        // reader that took it for alpha would show the picture as wholly
                        // transparent.
                        if (bitsPerPixel == 32) row.push_back(withAlpha ? uint8_t(c.a) : 0);
                    }));
}

// Five bits a channel, x1555 as a plain 16-bit BMP holds it.
bool writeBmp16(const std::string& path) {
    return writeBmp(path, {16, kBmpPlain, kInfoHeaderSize, {}},
                    bmpRows(16, [](int x, int y, Row& row) {
                        const Rgba c = texel(x, y);
                        // Each channel loses its three low bits, and the top bit stays 0. Pixel
                        // (2, 3), {40, 70, 215}, gives 5 << 10 | 8 << 5 | 26 = 0x151A, stored as
                        // 1A 15.
                        const int value = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
                        row.insert(row.end(), {uint8_t(value), uint8_t(value >> 8)});
                    }));
}

// One entry a pixel, as the 8-bit palette PNG.
bool writePaletteBmp(const std::string& path) {
    // Entries are added from the top left, row by row, so a pixel's index is y * kWidth + x. There
    // is no entry for a key, hence no offset of one, and storing the rows from the bottom does not
    // change the numbering.
    BmpFormat format{8, kBmpPlain, kInfoHeaderSize, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            format.palette.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
        }
    }
    return writeBmp(path, format, bmpRows(8, [](int x, int y, Row& row) {
                        row.push_back(static_cast<uint8_t>(y * kWidth + x));
                    }));
}

using Writer = bool (*)(const std::string& path);

struct KindWriter {
    const char* name;
    Writer write;
};

// The names are the lookup keys of writePictureKind, and statedPicture compares some of them
// again, so a renamed kind has to change in both. The lambdas capture nothing, which is what lets
// them convert to plain function pointers.
const KindWriter kWriters[] = {
    {"rgb-8.png", [](const std::string& p) { return writeColourPng(p, 8, false); }},
    {"rgb-16.png", [](const std::string& p) { return writeColourPng(p, 16, false); }},
    {"rgba-8.png", [](const std::string& p) { return writeColourPng(p, 8, true); }},
    {"rgba-16.png", [](const std::string& p) { return writeColourPng(p, 16, true); }},
    {"grey-1.png", [](const std::string& p) { return writeGreyPng(p, 1, false); }},
    {"grey-2.png", [](const std::string& p) { return writeGreyPng(p, 2, false); }},
    {"grey-4.png", [](const std::string& p) { return writeGreyPng(p, 4, false); }},
    {"grey-8.png", [](const std::string& p) { return writeGreyPng(p, 8, false); }},
    {"grey-16.png", [](const std::string& p) { return writeGreyPng(p, 16, false); }},
    {"grey-alpha-8.png", [](const std::string& p) { return writeGreyPng(p, 8, true); }},
    {"grey-alpha-16.png", [](const std::string& p) { return writeGreyPng(p, 16, true); }},
    {"palette-1.png", [](const std::string& p) { return writeBandPalettePng(p, 1, false, false); }},
    {"palette-2.png", [](const std::string& p) { return writeBandPalettePng(p, 2, false, false); }},
    {"palette-4.png", [](const std::string& p) { return writeBandPalettePng(p, 4, false, false); }},
    {"palette.png", [](const std::string& p) { return writePalettePng(p, false, false); }},
    {"palette-alpha.png", [](const std::string& p) { return writePalettePng(p, true, false); }},
    {"palette-key.png", [](const std::string& p) { return writePalettePng(p, false, true); }},
    {"palette-partly-transparent.png", writePartlyTransparentPalettePng},
    {"rgba-8-interlaced.png",
     [](const std::string& p) { return writeColourPng(p, 8, true, true); }},
    {"palette-4-key-interlaced.png",
     [](const std::string& p) { return writeBandPalettePng(p, 4, true, true); }},
    {"rgb-key-8.png", [](const std::string& p) { return writeKeyedRgbPng(p, 8); }},
    {"rgb-key-16.png", [](const std::string& p) { return writeKeyedRgbPng(p, 16); }},
    {"grey-key-8.png", [](const std::string& p) { return writeKeyedGreyPng(p, 8); }},
    {"grey-key-16.png", [](const std::string& p) { return writeKeyedGreyPng(p, 16); }},
    {"baseline.jpg", [](const std::string& p) { return writeJpeg(p, {}); }},
    {"progressive.jpg",
     [](const std::string& p) {
         return writeJpeg(p, {true, false, false});
     }},
    {"grey.jpg",
     [](const std::string& p) {
         return writeJpeg(p, {false, false, true});
     }},
    {"rgb-24.bmp", [](const std::string& p) { return writeTrueColourBmp(p, 24, false); }},
    {"rgb-16.bmp", writeBmp16},
    {"palette-8.bmp", writePaletteBmp},
    {"rgba-32.bmp", [](const std::string& p) { return writeTrueColourBmp(p, 32, true); }},
    {"xrgb-32.bmp", [](const std::string& p) { return writeTrueColourBmp(p, 32, false); }},
};

// The keyed corner transparent black, every other pixel opaque in its colour.
Picture keyedPicture(const std::function<Rgba(int x, int y)>& colour) {
    Picture picture = solidPicture(kWidth, kHeight, 0, 0, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = colour(x, y);
            // set's default alpha of 255 makes these pixels opaque, whatever alpha the colour
            // function returns.
            if (!inKeyedCorner(x, y)) picture.set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        }
    }
    return picture;
}

Rgba greyTexel(int x, int y) {
    return {grey(x, y), grey(x, y), grey(x, y), 255};
}

}  // namespace

bool writePictureKind(const std::string& name, const std::string& path) {
    for (const KindWriter& writer : kWriters) {
        if (name == writer.name) return writer.write(path);
    }
    // An unknown name looks the same to the caller as a file that could not be written.
    return false;
}

// Expected pixels for four of the kinds; every other name gives an empty picture of width and
// height 0. For the 16-bit kinds the expected value is a sample's high byte, as the low byte never
// enters the formulas used here.
Picture statedPicture(const std::string& name) {
    if (name == "grey-key-8.png" || name == "grey-key-16.png") return keyedPicture(greyTexel);
    if (name == "rgb-key-16.png") return keyedPicture(texel);
    if (name != "xrgb-32.bmp") return {};
    // The unused fourth byte of this file is 0, yet the picture expected is opaque: both
    // solidPicture and set fall back to alpha 255.
    Picture picture = solidPicture(kWidth, kHeight, 0, 0, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba c = texel(x, y);
            picture.set(x, y, uint8_t(c.r), uint8_t(c.g), uint8_t(c.b));
        }
    }
    return picture;
}

bool writeArithmeticJpeg(const std::string& path) {
    return writeJpeg(path, {false, true, false});
}

// Runs of four pixels of one entry, each row ended by its mark and the picture by its
// own; the palette is the bands'.
bool writeRunLengthBmp(const std::string& path) {
    constexpr int kEntries = 16;
    BmpFormat format{8, kBmpRunLength8, kInfoHeaderSize, {}};
    for (int i = 0; i < kEntries; ++i) {
        const Rgba c = bandColour(i, kEntries);
        format.palette.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b));
    }
    std::vector<uint8_t> pixels;
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; x += 4) {
            // A pair is a run length and an entry. The band of a run's first pixel stands for all
            // four, so the steps are coarser than in the other band pictures, and the width must
            // be a multiple of four or the last run would leave the row.
            pixels.insert(pixels.end(), {4, static_cast<uint8_t>(band(x, y, kEntries))});
        }
        // A length of 0 marks a command: 0 ends the row and 1, after the loop, ends the picture.
        // Compressed rows are not padded, so bmpRows has no part here.
        pixels.insert(pixels.end(), {0, 0});
    }
    pixels.insert(pixels.end(), {0, 1});
    return writeBmp(path, format, pixels);
}
