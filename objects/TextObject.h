#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "objects/GlyphAtlas.h"
#include "objects/LayerColour.h"
#include "objects/SceneObject.h"
#include "objects/ShowAspect.h"
#include "objects/TextLayout.h"

class FontFace;

// Words set in a font of the Resources block, drawn as one textured quad per letter in
// the layer's view. Glyphs are rasterised for the pixel size the text takes in the
// viewport it is drawn into, so it is sharp on every output; a few sizes are kept.
class TextObject : public SceneObject {
public:
    // argv: the font's name and the words. A missing font or empty words print a line and
    // leave an object that draws nothing; any other number of words refuses it.
    bool init(ObjectServices& services, int argc, const char** argv) override;
    void render(bool intoBuffer) override;
    void renderUnseen(bool) override {}
    void update(int) override {}
    void setParameter(int index, float value) override;
    ParameterList parameters() const override;
    ParameterList namedValues() const override;
    std::string valueProblem(int index, float value) const override;

private:
    struct Frame;  // the numbers one draw works with

    GlyphAtlas* atlasFor(int pixelsX, int pixelsY);
    int fillVertices(const Frame& frame, const GlyphAtlas& atlas);
    float lineStart(const TextLayout::Line& line, const Frame& frame) const;
    void drawVertices(const Frame& frame, uint32_t texture, int vertexCount) const;

    const FontFace* font = nullptr;      // not owned; null draws nothing
    ObjectServices* services = nullptr;  // not owned; the frame's time while drawing
    TextLayout layout;
    std::array<GlyphAtlas, 4> atlases;  // the sizes drawn most recently
    uint64_t draws = 0;
    std::vector<float> vertices;  // per letter two triangles of (s, t, x, y)
    ShowAspect aspect;  // the view is 200 units wide

    float size = 20.0f;  // view units from the font's descent to its ascent
    float posX = 0.0f;   // view units from the view's centre, + right and up
    float posY = 0.0f;
    int32_t align = 1;     // 0 left, 1 centre, 2 right of pos.x
    float spacing = 0.0f;  // view units added between letters
    float leading = 0.0f;  // view units added between lines
    LayerColour colour{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1};  // alpha blending: soft edges
    float rotate = 0.0f;        // degrees, counter-clockwise about pos
    float show = 1.0e6f;        // letters drawn, in reading order
    float scroll = 0.0f;        // view units the text moves left along its lines
    float wave = 0.0f;          // view units each letter moves up and down
    float waveSpeed = 1.0f;     // waves per second passing along the line
    float waveLength = 100.0f;  // view units from one crest to the next
};
