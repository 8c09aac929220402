/* stb_vorbis's decoder, compiled once for the engine (runtime/SoundtrackDecoder.cpp).
   Only whole files are decoded, so the push API is left out. */
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
