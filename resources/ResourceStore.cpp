#include "resources/ResourceStore.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/GlDifferences.h"
#include "platform/PictureFile.h"
#include "resources/TextureUpload.h"

namespace {

// The largest buffer side we create, whatever the driver allows: a 4096 RGBA buffer is
// already 64 MB, and nothing the window shows can use more.
constexpr int kMaxBufferSize = 4096;
// Rows of zeros uploaded per call while a new buffer is cleared.
constexpr int kClearStripRows = 64;

GLenum bufferFormat(int components) {
    switch (components) {
        case 1:
            return GL_ALPHA;
        case 4:
            return GL_RGBA;
        default:
            return GL_RGB;
    }
}

// Sizes outside 1 .. the largest texture we can make are brought into that range, so a
// layer that shows or captures the buffer always has a real texture to work with. Without
// a GL context only our own limit is known.
int usableBufferSize(const char* name, int size, bool noContext, int& linesReported) {
    GLint driverMax = kMaxBufferSize;
    if (!noContext) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int largest = std::max(1, std::min(static_cast<int>(driverMax), kMaxBufferSize));
    const int usable = std::clamp(size, 1, largest);
    if (usable != size) {
        std::fprintf(stderr, "Buffer '%s' cannot have size %d, using %d\n", name, size, usable);
        std::fflush(stderr);
        ++linesReported;
    }
    return usable;
}

// A new buffer starts as zeros (transparent black) rather than whatever the driver's
// memory held, so a buffer shown before its first capture, or the part of it a capture
// cannot reach, looks the same on every machine.
void clearBoundTexture(int size, GLenum format) {
    const int stripRows = std::min(size, kClearStripRows);
    std::vector<unsigned char> zeros(static_cast<size_t>(size) * 4 * stripRows, 0);
    for (int row = 0; row < size; row += stripRows) {
        const int rows = std::min(stripRows, size - row);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, size, rows, format, GL_UNSIGNED_BYTE,
                        zeros.data());
    }
}

}  // namespace

ResourceStore::~ResourceStore() {
    for (const ImageRecord& record : records) {
        const GLuint texture = record.texture;
        if (texture != 0) glDeleteTextures(1, &texture);
    }
}

bool ResourceStore::loadImage(const char* name, const char* file, int filter, int wrap) {
    ImageRecord record;
    if (!PictureFile::load(file, filter, wrap, !noTextures, record)) {
        ++linesReported;
        return false;
    }
    names.emplace_back(name);
    records.push_back(record);
    // An upload without a texture has said why (a picture too large for the driver).
    if (!noTextures && record.texture == 0) ++linesReported;
    bufferFormats.push_back(0);
    return true;
}

bool ResourceStore::createBuffer(const char* name, int size, int components, int filter, int wrap) {
    const int side = usableBufferSize(name, size, noTextures, linesReported);
    const GLenum format = GlDifferences::bufferFormat(bufferFormat(components));
    GLuint texture = 0;
    if (!noTextures) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        TextureUpload::setTextureParameters(filter, wrap);
        glTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, format, GL_UNSIGNED_BYTE, nullptr);
        clearBoundTexture(side, format);
    }

    ImageRecord record;
    record.texture = texture;
    record.s1 = 1.0f;
    record.t1 = 1.0f;
    record.width = side;
    record.height = side;
    names.emplace_back(name);
    records.push_back(record);
    bufferFormats.push_back(static_cast<int>(format));
    return true;
}

void ResourceStore::clearBuffers() {
    bool cleared = false;
    for (size_t i = 0; i < records.size(); ++i) {
        if (bufferFormats[i] == 0 || records[i].texture == 0) continue;
        glBindTexture(GL_TEXTURE_2D, records[i].texture);
        clearBoundTexture(records[i].width, static_cast<GLenum>(bufferFormats[i]));
        cleared = true;
    }
    if (cleared) glBindTexture(GL_TEXTURE_2D, 0);
}

ImageRecord ResourceStore::findImage(const char* name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return records[i];
    }
    std::fprintf(stderr, "Image '%s' not declared in Resources block\n", name);
    std::fflush(stderr);
    ++linesReported;
    return ImageRecord{};
}

bool ResourceStore::hasImage(const char* name) const {
    for (const std::string& known : names) {
        if (known == name) return true;
    }
    return false;
}

bool ResourceStore::loadFont(const char* name, const char* file) {
    auto font = std::make_unique<FontFace>();
    if (!font->load(file)) {
        ++linesReported;
        return false;
    }
    fontNames.emplace_back(name);
    fonts.push_back(std::move(font));
    return true;
}

const FontFace* ResourceStore::findFont(const char* name) const {
    for (size_t i = 0; i < fontNames.size(); ++i) {
        if (fontNames[i] == name) return fonts[i].get();
    }
    std::fprintf(stderr, "Font '%s' not declared in Resources block\n", name);
    std::fflush(stderr);
    ++linesReported;
    return nullptr;
}
