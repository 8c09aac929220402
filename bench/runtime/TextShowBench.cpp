// A full page of credits, 2,000 letters of a text object typed, scrolled and waving on
// every frame, played by the Demo, against a bare loop that draws 2,000 quads of the same
// glyphs from arrays made once, with the same texture and blending. The Demo's time per
// frame should stay within 1.2 times the bare loop's. Both draw in one 800 x 600 window
// of the same process; run under Xvfb without a display.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "objects/GlyphAtlas.h"
#include "objects/TextLayout.h"
#include "resources/FontFace.h"
#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/GlWindow.h"

namespace {

const char* const kFont = VESK_SOURCE_DIR "/data/DejaVuSans.ttf";
constexpr int kLines = 40;
constexpr int kLettersPerLine = 50;
constexpr float kSize = 3.5f;     // view units: 40 lines fill the 150-unit-high view
constexpr int kPixelHeight = 14;  // kSize at 4 pixels per view unit
constexpr int kFloatsPerLetter = 24;

// 40 lines of 50 letters, the alphabet over and over.
std::string page() {
    std::string text;
    for (int line = 0; line < kLines; ++line) {
        if (line > 0) text += "\\n";
        for (int i = 0; i < kLettersPerLine; ++i) {
            text += static_cast<char>('a' + (line * kLettersPerLine + i) % 26);
        }
    }
    return text;
}

void countFrames(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DemoTextPage(benchmark::State& state) {
    ManualClock clock;
    Demo demo;
    demo.setClock(clock);
    demo.declareFont("sans", kFont);
    std::string words = page();
    // The reader turns \n into line breaks; here the words go to the object directly.
    for (size_t at = words.find("\\n"); at != std::string::npos; at = words.find("\\n", at)) {
        words.replace(at, 2, "\n");
    }
    const char* argv[] = {"sans", words.c_str()};
    demo.declareObject("credits", "text", 2, argv);
    demo.setObjectEnabled("credits", 0, true, 0);
    demo.setParameter("credits", "size", 0, kSize);
    demo.setParameter("credits", "wave", 0, 0.5f);
    demo.animateParameter("credits", "show", 0, 1990.0f, 1000000, 2000.0f);
    demo.animateParameter("credits", "scroll", 0, 0.0f, 1000000, 10.0f);
    const DisplaySettings display = demo.displaySettings();
    demo.start();
    uint32_t now = 0;
    for (auto _ : state) {
        clock.set(++now);
        demo.renderFrame(display);
        SDL_GL_SwapBuffers();
        glFinish();
    }
    countFrames(state);
}

// The page's quads at a fixed place: the same glyphs on a grid of their advance.
std::vector<float> bareQuads(const FontFace& font, const TextLayout& layout,
                             const GlyphAtlas& atlas) {
    const float scale = static_cast<float>(kPixelHeight) / (font.ascent() - font.descent());
    std::vector<float> quads;
    for (const TextLayout::Letter& letter : layout.letters()) {
        const GlyphAtlas::Glyph& g = atlas.glyph(letter.slot);
        const float x = 20.0f + letter.penX * scale;
        const float y = 590.0f - static_cast<float>(kPixelHeight) * (letter.line + 1);
        const float x0 = x + g.box.left, x1 = x + g.box.right;
        const float y0 = y - g.box.bottom, y1 = y - g.box.top;
        const float corners[kFloatsPerLetter] = {g.s0, g.t1, x0, y0, g.s1, g.t1, x1, y0,
                                                 g.s1, g.t0, x1, y1, g.s0, g.t1, x0, y0,
                                                 g.s1, g.t0, x1, y1, g.s0, g.t0, x0, y1};
        quads.insert(quads.end(), corners, corners + kFloatsPerLetter);
    }
    return quads;
}

void drawBare(GLuint texture, const std::vector<float>& quads) {
    GlWindow::resetObjectState();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, GlWindow::kWidth, 0.0, GlWindow::kHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), quads.data());
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), quads.data() + 2);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / 4));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The same letters as bare quads: five cleared pipes, the page in the last.
void BM_BareGlyphQuads(benchmark::State& state) {
    FontFace font;
    if (!font.load(kFont)) {
        state.SkipWithError("no font");
        return;
    }
    std::string words = page();
    for (size_t at = words.find("\\n"); at != std::string::npos; at = words.find("\\n", at)) {
        words.replace(at, 2, "\n");
    }
    TextLayout layout;
    layout.set(font, words);
    GlyphAtlas atlas;
    atlas.build(font, layout.glyphs(), kPixelHeight, kPixelHeight);
    const std::vector<float> quads = bareQuads(font, layout, atlas);
    for (auto _ : state) {
        for (int pipe = 4; pipe >= 0; --pipe) {
            GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
            if (pipe == 0) drawBare(atlas.textureName(), quads);
        }
        SDL_GL_SwapBuffers();
        glFinish();
    }
    countFrames(state);
}

BENCHMARK(BM_BareGlyphQuads)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoTextPage)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    GlWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "text_show_bench needs a display (try xvfb-run): %s\n",
                     window.error().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
