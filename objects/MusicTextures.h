#pragma once

#include <GL/gl.h>

#include "objects/MusicRows.h"
#include "resources/ImageRecord.h"

// The textures through which shaders read the music, one set for the whole show: the
// "music" channel and the three spectrum textures (texFFT ...). Made in the current
// context on the first shader that asks; the runtime fills them once a frame.
class MusicTextures {
public:
    static constexpr int kSpectrumTextures = 3;

    MusicTextures();
    ~MusicTextures();
    MusicTextures(const MusicTextures&) = delete;
    MusicTextures& operator=(const MusicTextures&) = delete;

    void upload(const MusicRows& rows);
    // The channel as a shader binds it: 512x2, every texel the picture.
    ImageRecord channel() const;
    // texFFT, texFFTSmoothed, texFFTIntegrated by index.
    GLuint spectrum(int index) const { return textures[1 + index]; }

private:
    GLuint textures[1 + kSpectrumTextures] = {};
};
