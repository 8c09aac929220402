// Debian's stb_image (package libstb-dev), compiled once for the web page's pictures:
// the formats a release may carry, and nothing else.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#include "stb_image.h"
