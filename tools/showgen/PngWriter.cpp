/*
 * Writes a Picture to disk through libpng: it opens the file, creates the two libpng structures,
 * hands over pointers to the picture's rows and has the whole image written in one call. The file
 * handle closes itself on every return, while the libpng structures are destroyed by hand on each
 * path.
 */
#include "tools/showgen/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

bool PngWriter::write(const std::string& path, const Picture& picture) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        // Reached when either structure could not be created; libpng accepts a null png here.
        png_destroy_write_struct(&png, nullptr);
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }
    // libpng reports failures by longjmp; nothing with a destructor lives between here and
    // the writes below.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "Cannot write %s\n", path.c_str());
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // Rows point into the picture's own pixels, tightly packed at 4 bytes each, so row 3 of a
        // 256-wide picture starts at byte 3072. The cast only satisfies libpng's non-const row
        // type.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            &picture.rgba[static_cast<size_t>(y) * static_cast<size_t>(picture.width) * 4]);
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The highest zlib level costs time but loses nothing, as PNG compression is lossless.
    png_set_compression_level(png, 9);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
