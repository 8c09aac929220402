#include "tools/vesk-render/PngEncoder.h"

#include <png.h>
#include <zlib.h>

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

// libpng reports errors by longjmp, so nothing here may need a destructor.
bool writeRows(png_structp png, png_infop info, const uint8_t* rgb, int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_AVG);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // GL reads the bottom row first; a PNG starts at the top.
    for (int y = height - 1; y >= 0; --y) {
        png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * rowBytes));
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool PngEncoder::encode(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& out) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &out, appendBytes, flushNothing);
        ok = writeRows(png, info, rgb, width, height);
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}
