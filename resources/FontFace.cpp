#include "resources/FontFace.h"

#include <cstdio>

#include "platform/WholeFile.h"

// Compiled here, private to this file; the rasteriser's functions we do not call are
// no concern of ours.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace {

// A font larger than this is no font a show needs, and would be read whole into memory.
constexpr size_t kMaxFontBytes = size_t(64) << 20;
constexpr size_t kOffsetTableBytes = 12;
constexpr size_t kTableRecordBytes = 16;

uint32_t bigEndian(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

// The rasteriser trusts the table directory; every table it names must lie inside the
// file, so that a cut-short or foreign file is refused here instead of read past its end.
bool tablesInside(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < kOffsetTableBytes) return false;
    const size_t tables = bigEndian(bytes, 4, 2);
    if (kOffsetTableBytes + tables * kTableRecordBytes > bytes.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const size_t record = kOffsetTableBytes + i * kTableRecordBytes;
        const uint64_t offset = bigEndian(bytes, record + 8, 4);
        const uint64_t length = bigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) return false;
    }
    return true;
}

bool fail(const std::string& file, const char* reason) {
    std::fprintf(stderr, "Unable to load a font: %s: %s\n", file.c_str(), reason);
    std::fflush(stderr);
    return false;
}

}  // namespace

// Read without being stuck where a file could block the open or never end (see
// RegularFile).
bool FontFace::readBytes(const std::string& file) {
    switch (WholeFile::read(file, kMaxFontBytes, bytes)) {
        case WholeFile::Result::Read:
            return true;
        case WholeFile::Result::CannotOpen:
            return fail(file, "could not open it");
        case WholeFile::Result::NotAFile:
            return fail(file, "it is not a regular file (a named pipe or a device)");
        case WholeFile::Result::TooLarge:
            return fail(file, "it is larger than 64 MiB");
        case WholeFile::Result::Folder:
        case WholeFile::Result::CannotRead:
            break;
    }
    return fail(file, "could not read it");
}

FontFace::FontFace() : info(std::make_unique<stbtt_fontinfo>()) {}

FontFace::~FontFace() = default;

bool FontFace::load(const std::string& file) {
    if (!readBytes(file)) return false;
    if (!tablesInside(bytes) || stbtt_GetFontOffsetForIndex(bytes.data(), 0) != 0 ||
        !stbtt_InitFont(info.get(), bytes.data(), 0)) {
        bytes.clear();
        return fail(file, "it is not a TrueType or OpenType font");
    }
    stbtt_GetFontVMetrics(info.get(), &ascentUnits, &descentUnits, &lineGapUnits);
    if (ascentUnits - descentUnits <= 0) {
        bytes.clear();
        return fail(file, "it gives its letters no height");
    }
    return true;
}

int FontFace::glyphIndex(uint32_t codePoint) const {
    if (bytes.empty()) return 0;
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(codePoint));
}

int FontFace::advance(int glyph) const {
    if (bytes.empty()) return 0;
    int advanceWidth = 0;
    int leftSideBearing = 0;
    stbtt_GetGlyphHMetrics(info.get(), glyph, &advanceWidth, &leftSideBearing);
    return advanceWidth;
}

int FontFace::kerning(int first, int second) const {
    if (bytes.empty()) return 0;
    return stbtt_GetGlyphKernAdvance(info.get(), first, second);
}

void FontFace::outlineBox(int glyph, int& left, int& bottom, int& right, int& top) const {
    left = bottom = right = top = 0;
    if (bytes.empty()) return;
    if (!stbtt_GetGlyphBox(info.get(), glyph, &left, &bottom, &right, &top)) {
        left = bottom = right = top = 0;
    }
}

GlyphBox FontFace::pixelBox(int glyph, float scaleX, float scaleY) const {
    GlyphBox box;
    if (bytes.empty() || stbtt_IsGlyphEmpty(info.get(), glyph)) return box;
    stbtt_GetGlyphBitmapBox(info.get(), glyph, scaleX, scaleY, &box.left, &box.top, &box.right,
                            &box.bottom);
    return box;
}

void FontFace::rasterise(int glyph, float scaleX, float scaleY, unsigned char* out,
                         int stride) const {
    const GlyphBox box = pixelBox(glyph, scaleX, scaleY);
    if (box.width() <= 0 || box.height() <= 0) return;
    stbtt_MakeGlyphBitmap(info.get(), out, box.width(), box.height(), stride, scaleX, scaleY,
                          glyph);
}
