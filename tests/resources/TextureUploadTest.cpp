/*
 * Tests the step from an SDL surface to a texture without a ResourceStore or picture files, along
 * with the rounding of sizes to powers of two. The surface tests share a 3 x 2 surface with an
 * alpha channel, set its blending, upload it, then check both the texels and that the surface's
 * own settings are unchanged.
 */
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/desktop/SurfaceUpload.h"
#include "resources/TextureUpload.h"
#include "tests/support/GlWindow.h"

namespace {

// Zero and negative sizes give 1. Above 1 << 30 no larger power of two fits an int, so INT_MAX
// gives 1 << 30, the one case here where the result is below n.
TEST(TextureUploadTest, NextPowerOfTwoIsTheSmallestAtLeastN) {
    const int cases[][2] = {{INT_MIN, 1},
                            {-5, 1},
                            {0, 1},
                            {1, 1},
                            {2, 2},
                            {3, 4},
                            {255, 256},
                            {256, 256},
                            {257, 512},
                            {640, 1024},
                            {1 << 30, 1 << 30},
                            {INT_MAX, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(TextureUpload::nextPowerOfTwo(c[0]), c[1]) << c[0];
}

class TextureUploadSurfaceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, 32, 0x000000FF, 0x0000FF00, 0x00FF0000,
                                       0xFF000000);
        ASSERT_NE(surface, nullptr);
        // Top row half-transparent red, bottom row opaque blue.
        Uint32* pixels = static_cast<Uint32*>(surface->pixels);
        // The pitch is in bytes and the pixels are 4 bytes each, so this is the step from one row
        // to the next in pixels.
        const int stride = surface->pitch / 4;
        for (int x = 0; x < 3; ++x) {
            pixels[x] = SDL_MapRGBA(surface->format, 255, 0, 0, 128);
            pixels[stride + x] = SDL_MapRGBA(surface->format, 0, 0, 255, 255);
        }
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp failed, when the surface may not have been
        // created.
        if (surface != nullptr) SDL_FreeSurface(surface);
    }

    // The texel (s, t) of the record's texture as R, G, B, A.
    static std::vector<int> texel(const ImageRecord& record, int s, int t) {
        std::vector<uint8_t> bytes(static_cast<size_t>(record.width) * record.height * 4);
        glBindTexture(GL_TEXTURE_2D, record.texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        const size_t at = (static_cast<size_t>(t) * record.width + s) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }

    GlWindow window;
    SDL_Surface* surface = nullptr;
};

TEST_F(TextureUploadSurfaceTest, BlendingSourceGivesItsAlphaAndGetsItsSettingsBack) {
    // With SDL_SRCALPHA set, a plain SDL blit would blend the pixels instead of copying their
    // alpha.
    ASSERT_EQ(SDL_SetAlpha(surface, SDL_SRCALPHA | SDL_RLEACCEL, 77), 0);
    // SDL records a request for SDL_RLEACCEL as SDL_RLEACCELOK, so that is the flag to compare.
    const Uint32 flagsBefore = surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const ImageRecord record = SurfaceUpload::upload("mem", surface, GL_NEAREST, GL_CLAMP);
    ASSERT_NE(record.texture, 0u);
    EXPECT_EQ(texel(record, 0, 1), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ(texel(record, 2, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(texel(record, 3, 1), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(surface->flags & (SDL_SRCALPHA | SDL_RLEACCELOK), flagsBefore);
    // Equal flags alone would also pass if blending had never been on.
    EXPECT_NE(surface->flags & SDL_SRCALPHA, 0u);
    EXPECT_EQ(surface->format->alpha, 77);
}

TEST_F(TextureUploadSurfaceTest, SourceWithoutBlendingStaysWithout) {
    ASSERT_EQ(SDL_SetAlpha(surface, 0, 255), 0);
    const ImageRecord record = SurfaceUpload::upload("mem", surface, GL_NEAREST, GL_CLAMP);
    // A plain copy carries the alpha channel along as well.
    EXPECT_EQ(texel(record, 1, 1), (std::vector<int>{255, 0, 0, 128}));
    EXPECT_EQ(surface->flags & SDL_SRCALPHA, 0u);
}

}  // namespace
