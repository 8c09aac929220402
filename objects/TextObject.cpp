/*
 * Draws a text as textured quads through fixed-function OpenGL, from a layout made once and
 * positions worked out anew for each draw. init finds the font, lays out the words and sizes the
 * vertex array, so it has to come before render. render turns view units into viewport pixels,
 * gets glyphs rasterised at that size from atlasFor, lets fillVertices place them and hands the
 * quads to drawVertices. A letter's slot joins layout and atlas, since each atlas is built from
 * the layout's own glyph list.
 */
#include "objects/TextObject.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "objects/FrameTime.h"
#include "objects/LayerView.h"
#include "objects/ObjectServices.h"
#include "objects/ShowAspect.h"
#include "resources/FontFace.h"

namespace {

constexpr int kParameterCount = 18;
// Names, defaults and the Parameter enum run in the same order, and the index given to
// setParameter is the place in all three. The defaults also repeat the initial values of the
// members in the class, so a change to one belongs in the other.
const char* const kNames[kParameterCount] = {
    "size",   "pos.x", "pos.y",  "align",      "spacing",    "leading",
    "r",      "g",     "b",      "brightness", "alpha",      "blending",
    "rotate", "show",  "scroll", "wave",       "wave.speed", "wave.length"};
const float kDefaults[kParameterCount] = {20, 0, 0, 1, 0,      0, 1, 1, 1,
                                          1,  1, 1, 0, 1.0e6f, 0, 0, 1, 100};

// The colour entries from kRed on have to stay together, because setParameter passes them to the
// layer's colour by their distance from kRed.
enum Parameter {
    kSize,
    kPosX,
    kPosY,
    kAlign,
    kSpacing,
    kLeading,
    kRed,
    kGreen,
    kBlue,
    kBrightness,
    kAlpha,
    kBlending,
    kRotate,
    kShow,
    kScroll,
    kWave,
    kWaveSpeed,
    kWaveLength,
};

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kAlphaBlending = 1;
constexpr int kAdditive = 2;
constexpr float kViewWidth = 200.0f;
constexpr int kFloatsPerLetter = 24;  // two triangles of (s, t, x, y)
constexpr int kVerticesPerLetter = 6;
constexpr float kTwoPi = 6.28318530718f;
// An opaque text keeps the pixels its letters cover at least half.
constexpr float kOpaqueCoverage = 0.5f;

void say(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
}

}  // namespace

// Pixel sizes of one draw: the viewport, view units in pixels across and up, and the
// font units in pixels at the atlas's letter size.
struct TextObject::Frame {
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float unitX = 0.0f;  // pixels per view unit
    float unitY = 0.0f;
    float fontX = 0.0f;  // pixels per font unit
    float fontY = 0.0f;
    float anchorX = 0.0f;  // pos in pixels from the viewport's lower-left corner
    float anchorY = 0.0f;
    float phase = 0.0f;  // the wave's, in turns
    bool snap = true;    // letters on whole pixels: not when turned
};

bool TextObject::init(ObjectServices& servicesIn, int argc, const char** argv) {
    services = &servicesIn;
    aspect = ShowAspect::of(services->showSize());
    if (argc < 1 || argc > 2) {
        say("Invalid number of arguments. Usage: [objname] = text( [font] \"[words]\" )");
        return false;
    }
    font = services->findFont(argv[0]);
    // The count is tested first, so argv[1] is read only when it was given. Clearing the font is
    // what marks the object as one that draws nothing.
    if (argc < 2 || argv[1][0] == '\0') {
        services->reportProblem("Empty text: write the words after the font, in quotes");
        font = nullptr;
    }
    if (font == nullptr) return true;
    layout.set(*font, argv[1]);
    // Room for every letter, 24 floats each, so that fillVertices can write through a plain
    // pointer without growing the array: 10 letters take 240 floats.
    vertices.assign(layout.letters().size() * kFloatsPerLetter, 0.0f);
    return true;
}

std::string TextObject::valueProblem(int index, float value) const {
    // The test is written as what is accepted, so a NaN, which fails both comparisons, gets the
    // message too.
    if (index != kAlign || (value >= kLeft && value <= kRight)) return std::string();
    return "Text align must be 0 (left), 1 (centre) or 2 (right)";
}

void TextObject::render(bool) {
    if (font == nullptr || layout.letters().empty()) return;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    Frame frame;
    frame.viewportWidth = static_cast<float>(viewport[2]);
    frame.viewportHeight = static_cast<float>(viewport[3]);
    frame.unitX = frame.viewportWidth / kViewWidth;
    frame.unitY = frame.viewportHeight / (kViewWidth * aspect.high / aspect.wide);
    // Across and up are rounded apart, as view units need not be square in pixels. In a 1280x720
    // viewport a 4:3 show has 6.4 pixels per unit across and 720 / 150 = 4.8 up, so size 20 gives
    // letters of 128 by 96.
    const int pixelsX = static_cast<int>(std::lround(size * frame.unitX));
    const int pixelsY = static_cast<int>(std::lround(size * frame.unitY));
    // A size that rounds to no pixel either way, or a negative one, stops here before it can take
    // the place of a kept atlas.
    if (!(pixelsX >= 1 && pixelsY >= 1)) return;
    // Built even while no letter shows yet, so that typing a text out never rasterises.
    GlyphAtlas* atlas = atlasFor(pixelsX, pixelsY);
    if (atlas == nullptr || show < 1.0f) return;
    const float units = static_cast<float>(font->ascent() - font->descent());
    // Taken from the rounded sizes rather than from size itself, so that pen positions match the
    // glyphs as they were rasterised.
    frame.fontX = pixelsX / units;
    frame.fontY = pixelsY / units;
    frame.anchorX = frame.viewportWidth * 0.5f + posX * frame.unitX;
    frame.anchorY = frame.viewportHeight * 0.5f + posY * frame.unitY;
    const FrameTime* moment = services->frameTime();
    const double seconds = moment != nullptr ? moment->showTimeMs / 1000.0 : 0.0;
    // Whole turns are dropped while still in double, so the phase stays fine-grained late in a
    // long show: 90 seconds at 0.25 waves per second is 22.5 turns, kept as 0.5. Without a frame
    // time the wave stands still at phase 0.
    frame.phase = static_cast<float>(std::fmod(seconds * waveSpeed, 1.0));
    frame.snap = rotate == 0.0f;
    const int vertexCount = fillVertices(frame, *atlas);
    if (vertexCount > 0) drawVertices(frame, atlas->textureName(), vertexCount);
}

// The atlas for this letter size, built now if no kept one holds it: a text drawn at one
// size on one output rasterises once.
GlyphAtlas* TextObject::atlasFor(int pixelsX, int pixelsY) {
    // The count of calls serves as a clock: the atlas with the smallest stamp is the one unused
    // for longest and is rebuilt when no atlas holds the size. A size that changes with each frame
    // therefore rasterises again each time.
    ++draws;
    GlyphAtlas* oldest = &atlases[0];
    for (GlyphAtlas& atlas : atlases) {
        if (atlas.holds(pixelsX, pixelsY)) {
            atlas.lastUse = draws;
            return &atlas;
        }
        if (atlas.lastUse < oldest->lastUse) oldest = &atlas;
    }
    oldest->build(*font, layout.glyphs(), pixelsX, pixelsY);
    oldest->lastUse = draws;
    return oldest->textureName() != 0 ? oldest : nullptr;
}

// Two triangles per shown letter with ink, in viewport pixels; returns the vertex count.
int TextObject::fillVertices(const Frame& frame, const GlyphAtlas& atlas) {
    const std::vector<TextLayout::Letter>& letters = layout.letters();
    const std::vector<TextLayout::Line>& lines = layout.lines();
    // Compared as a float before the cast, since a value too large for size_t has no defined
    // conversion. The fraction is dropped, so 2.7 shows two letters, and line breaks do not count
    // as they are not letters.
    const size_t shown =
        show >= static_cast<float>(letters.size()) ? letters.size() : static_cast<size_t>(show);
    const float height = static_cast<float>(font->ascent() - font->descent()) * frame.fontY;
    const float lineStep =
        height + static_cast<float>(font->lineGap()) * frame.fontY + leading * frame.unitY;
    // The block of lines is centred on the anchor. Three lines of height 24 at a step of 30 span 2
    // * 30 + 24 = 84 pixels, so the top lies 42 above it. There is at least one line here, because
    // render returns early when there are no letters.
    const float top =
        frame.anchorY + (static_cast<float>(lines.size() - 1) * lineStep + height) * 0.5f;
    const float gap = spacing * frame.unitX;
    const float scale = atlas.scale();
    float* out = vertices.data();
    for (size_t i = 0; i < shown; ++i) {
        const TextLayout::Letter& letter = letters[i];
        const GlyphAtlas::Glyph& glyph = atlas.glyph(letter.slot);
        // A letter without ink writes nothing and leaves out where it is, so the quads stay packed
        // and the count returned covers only what was written.
        if (glyph.box.width() <= 0 || glyph.box.height() <= 0) continue;
        float x = frame.anchorX + lineStart(lines[letter.line], frame) + letter.penX * frame.fontX +
                  gap * static_cast<float>(letter.column) - scroll * frame.unitX;
        float y = top - static_cast<float>(font->ascent()) * frame.fontY -
                  static_cast<float>(letter.line) * lineStep;
        if (wave != 0.0f && waveLength != 0.0f) {
            // The wave depends on where the letter stands in the view after scrolling, not on its
            // place in the text, so scrolled letters ride through it. With a length of 100 and
            // phase 0.25, a letter at the centre is raised by the full wave, and one 25 units to
            // the right by nothing.
            const float along = (x - frame.viewportWidth * 0.5f) / frame.unitX / waveLength;
            y += wave * frame.unitY * std::sin(kTwoPi * (frame.phase - along));
        }
        // Only the pen is rounded, after the wave has moved it; the corners follow from it, so the
        // quad keeps its size.
        if (frame.snap) {
            x = std::round(x);
            y = std::round(y);
        }
        const float x0 = x + static_cast<float>(glyph.box.left) * scale;
        const float x1 = x + static_cast<float>(glyph.box.right) * scale;
        // The glyph's box counts downward from the baseline while the viewport counts upward,
        // hence the subtraction: at scale 1 a box from -10 to 2 reaches 10 pixels above the pen
        // and 2 below.
        const float y0 = y - static_cast<float>(glyph.box.bottom) * scale;
        const float y1 = y - static_cast<float>(glyph.box.top) * scale;
        // Lower left, lower right, upper right, then lower left, upper right, upper left: both
        // triangles run counter-clockwise, and t1 belongs to the lower edge.
        const float corners[kFloatsPerLetter] = {
            glyph.s0, glyph.t1, x0, y0, glyph.s1, glyph.t1, x1, y0, glyph.s1, glyph.t0, x1, y1,
            glyph.s0, glyph.t1, x0, y0, glyph.s1, glyph.t0, x1, y1, glyph.s0, glyph.t0, x0, y1};
        std::memcpy(out, corners, sizeof(corners));
        out += kFloatsPerLetter;
    }
    return static_cast<int>((out - vertices.data()) / kFloatsPerLetter) * kVerticesPerLetter;
}

// Pixels from pos.x to the line's first pen. Alignment goes by the ink as drawn: the
// spacing between its outermost letters counts, blanks beyond them do not.
float TextObject::lineStart(const TextLayout::Line& line, const Frame& frame) const {
    const float gap = spacing * frame.unitX;
    const float inkLeft = line.inkLeft * frame.fontX + gap * static_cast<float>(line.leftColumn);
    const float inkRight = line.inkRight * frame.fontX + gap * static_cast<float>(line.rightColumn);
    const int32_t alignment = align < kLeft ? kLeft : (align > kRight ? kRight : align);
    // Each alignment step moves the line by half its ink width. Ink from 4 to 104 pixels starts
    // the pen at -4, -54 or -104, which puts the ink's left edge, middle or right edge on pos.x.
    return -inkLeft - (inkRight - inkLeft) * 0.5f * static_cast<float>(alignment);
}

void TextObject::drawVertices(const Frame& frame, uint32_t texture, int vertexCount) const {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit is one pixel from the lower left, the space fillVertices works in. Both matrices
    // are pushed first and popped at the end, so the caller's view survives.
    glOrtho(0.0, frame.viewportWidth, 0.0, frame.viewportHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    if (!frame.snap) {
        // Turned in view units, whose pixels need not be square in a buffer.
        glTranslatef(frame.anchorX, frame.anchorY, 0.0f);
        // GL applies these to a vertex from the last call to the first: the anchor goes to the
        // origin, pixels become view units, the turn is made, and then the way back.
        glScalef(frame.unitX, frame.unitY, 1.0f);
        glRotatef(rotate, 0.0f, 0.0f, 1.0f);
        glScalef(1.0f / frame.unitX, 1.0f / frame.unitY, 1.0f);
        glTranslatef(-frame.anchorX, -frame.anchorY, 0.0f);
    }
    glEnable(GL_BLEND);
    if (colour.blending == kAlphaBlending) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else if (colour.blending == kAdditive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GEQUAL, kOpaqueCoverage);
    }
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    GLfloat tint[4];
    colour.tint(tint);
    glColor4fv(tint);
    const GLsizei stride = 4 * sizeof(float);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Both pointers lead into the one interleaved array, the position two floats after the texture
    // coordinates. GL reads it during glDrawArrays, so the array must not be resized before that
    // call.
    glTexCoordPointer(2, GL_FLOAT, stride, vertices.data());
    glVertexPointer(2, GL_FLOAT, stride, vertices.data() + 2);
    glDrawArrays(GL_TRIANGLES, 0, vertexCount);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The runtime's reset between objects does not know the alpha test.
    glDisable(GL_ALPHA_TEST);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void TextObject::setParameter(int index, float value) {
    // The colour's parameters are taken out first and never reach the switch below.
    if (index >= kRed && index < kRed + LayerColour::kParameters) {
        colour.set(index - kRed, value);
        return;
    }
    switch (index) {
        case kSize:
            size = value;
            break;
        case kPosX:
            posX = value;
            break;
        case kPosY:
            posY = value;
            break;
        case kAlign:
            align = LayerView::truncateToInt(value);
            break;
        case kSpacing:
            spacing = value;
            break;
        case kLeading:
            leading = value;
            break;
        case kRotate:
            rotate = value;
            break;
        case kShow:
            // A NaN would pass the test for less than one letter in render and reach the cast to
            // size_t in fillVertices, which is undefined for it; as 0 it simply shows nothing.
            show = std::isnan(value) ? 0.0f : value;
            break;
        case kScroll:
            scroll = value;
            break;
        case kWave:
            wave = value;
            break;
        case kWaveSpeed:
            waveSpeed = value;
            break;
        case kWaveLength:
            waveLength = value;
            break;
        default:
            break;
    }
}

ParameterList TextObject::parameters() const {
    return ParameterList{kParameterCount, kNames, kDefaults, 0};
}

ParameterList TextObject::namedValues() const {
    return ParameterList{};
}
