#include "objects/MusicTextures.h"

#include <GL/glext.h>

#include "platform/GlDifferences.h"

namespace {

constexpr int kBins = MusicRows::kBins;

void makeTexture(GLuint texture, GLint internalFormat, GLenum type, int height, GLint filter) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, kBins, height, 0, GL_LUMINANCE, type,
                 nullptr);
}

}  // namespace

// The channel is bytes and read smoothly, as pasted shaders expect of it. The spectrum
// textures hold small amplitudes and sums above 1, so they are floats where the driver
// has them, read texel by texel: not every WebGL filters float textures.
MusicTextures::MusicTextures() {
    glGenTextures(1 + kSpectrumTextures, textures);
    makeTexture(textures[0], GL_LUMINANCE, GL_UNSIGNED_BYTE, 2, GL_LINEAR);
    const GLint floats = GlDifferences::floatTextureFormat();
    for (int i = 1; i <= kSpectrumTextures; ++i) {
        makeTexture(textures[i], floats, GL_FLOAT, 1, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

MusicTextures::~MusicTextures() {
    glDeleteTextures(1 + kSpectrumTextures, textures);
}

void MusicTextures::upload(const MusicRows& rows) {
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, textures[0]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBins, 2, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                    rows.channel);
    const float* spectra[kSpectrumTextures] = {rows.spectrum, rows.smoothed, rows.integrated};
    for (int i = 0; i < kSpectrumTextures; ++i) {
        glBindTexture(GL_TEXTURE_2D, textures[1 + i]);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBins, 1, GL_LUMINANCE, GL_FLOAT, spectra[i]);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

ImageRecord MusicTextures::channel() const {
    ImageRecord record;
    record.texture = textures[0];
    record.s1 = 1.0f;
    record.t1 = 1.0f;
    record.width = kBins;
    record.height = 2;
    return record;
}
