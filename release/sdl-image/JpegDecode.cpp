/*
 * Reads the rest of the source into memory, then has libjpeg decode it row by row straight into a
 * new surface. A libjpeg error leaves its text in SDL's error and jumps back to decodeBytes, which
 * frees what it holds and returns null.
 */
#include "JpegDecode.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include "PictureSurface.h"
#include "SDL.h"
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg's default error handler exits the process; this one jumps back instead.
struct JpegErrors {
    // Must stay the first member: reportError casts libjpeg's pointer to the manager back to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void reportError(j_common_ptr decoder) {
    char text[JMSG_LENGTH_MAX];
    decoder->err->format_message(decoder, text);
    SDL_SetError("JPEG: %s", text);
    std::longjmp(reinterpret_cast<JpegErrors*>(decoder->err)->jump, 1);
}

// Warnings and trace messages are dropped, and decoding goes on after them.
void ignoreMessage(j_common_ptr, int) {}

std::vector<unsigned char> readRest(SDL_RWops* source) {
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    int got = 0;
    while ((got = SDL_RWread(source, chunk, 1, sizeof chunk)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

// Every local is plain, since an error longjmps out past them.
SDL_Surface* decodeBytes(const unsigned char* bytes, unsigned long size) {
    jpeg_decompress_struct decoder;
    JpegErrors errors;
    decoder.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = reportError;
    errors.manager.emit_message = ignoreMessage;
    // Volatile because it is assigned after setjmp; otherwise its value would be indeterminate
    // after the jump.
    SDL_Surface* volatile surface = nullptr;
    if (setjmp(errors.jump) != 0) {
        SDL_FreeSurface(surface);
        jpeg_destroy_decompress(&decoder);
        return nullptr;
    }
    jpeg_create_decompress(&decoder);
    jpeg_mem_src(&decoder, bytes, size);
    jpeg_read_header(&decoder, TRUE);
    // Set between the header, which fills in the defaults, and the start, which acts on them.
    decoder.out_color_space = JCS_RGB;
    jpeg_start_decompress(&decoder);
    surface = makePictureSurface(static_cast<int>(decoder.output_width),
                                 static_cast<int>(decoder.output_height), false);
    if (surface == nullptr) {
        jpeg_destroy_decompress(&decoder);
        return nullptr;
    }
    while (decoder.output_scanline < decoder.output_height) {
        // Rows are pitch bytes apart, which may exceed width * 3: 5 pixels take 15 bytes, padded
        // to 16.
        JSAMPROW row = static_cast<JSAMPROW>(surface->pixels) +
                       decoder.output_scanline * static_cast<unsigned>(surface->pitch);
        jpeg_read_scanlines(&decoder, &row, 1);
    }
    jpeg_finish_decompress(&decoder);
    jpeg_destroy_decompress(&decoder);
    return surface;
}

}  // namespace

SDL_Surface* decodeJpeg(SDL_RWops* source) {
    // The vector lives in this frame, which the longjmp never leaves, so it is destroyed normally
    // after an error too.
    const std::vector<unsigned char> bytes = readRest(source);
    return decodeBytes(bytes.data(), static_cast<unsigned long>(bytes.size()));
}
