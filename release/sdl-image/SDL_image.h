#pragma once

// The part of SDL_image 1.2's interface that vesk uses, for the release builds: Debian's
// archive here does not serve the sdl-image1.2 source package, so a release carries this
// small decoder of the formats the script reference names (PNG, JPEG, BMP) instead.
#include "SDL.h"

#include "begin_code.h"
#ifdef __cplusplus
extern "C" {
#endif

// Decodes a PNG, JPEG or BMP file into a new surface the caller frees: 32-bit RGBA when
// the picture has transparency (a colour key's pixels transparent black, as they reach
// vesk's textures from SDL_image's keyed surfaces), else 24-bit RGB; BMP as SDL loads it,
// a 32-bit one with its alpha channel (see BmpDecode.h). Null after
// SDL_SetError: SDL's "Couldn't open FILE", "Unsupported image format", or the
// decoder's reason.
extern DECLSPEC SDL_Surface* SDLCALL IMG_Load(const char* file);

#define IMG_GetError SDL_GetError

#ifdef __cplusplus
}
#endif
#include "close_code.h"
