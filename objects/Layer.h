#pragma once

#include <cstdint>
#include <vector>

#include "objects/LayerColour.h"
#include "objects/SceneObject.h"
#include "resources/ImageRecord.h"

// One of its images drawn as a textured quad over the whole view; in a pipe routed into
// a buffer it can instead copy what the pipe has drawn into its current image's texture.
class Layer : public SceneObject {
public:
    // Collects the record of every argument word; always true, also with no words.
    bool init(ObjectServices& services, int argc, const char** argv) override;
    // Draws nothing when the layer has no images.
    void render(bool intoBuffer) override;
    // The noise's two random numbers when render would draw the picture.
    void renderUnseen(bool intoBuffer) override;
    void update(int elapsedMs) override;
    void setParameter(int index, float value) override;
    ParameterList parameters() const override;
    // "alpha" = 0 and "screen" = 1, the two blending modes' names for script writers.
    ParameterList namedValues() const override;

private:
    bool captures(bool intoBuffer) const { return renderToBuffer && intoBuffer; }
    void draw(const ImageRecord& image);
    void capture(const ImageRecord& image);

    std::vector<ImageRecord> images;
    int32_t show = 0;     // taken modulo the image count as an unsigned number
    float zoom = 100.0f;  // half-width of the quad in view units
    float zoomY = 0.0f;   // added to the quad's half-height
    float rotate = 0.0f;  // degrees, counter-clockwise
    LayerColour colour;
    bool renderToBuffer = false;
    float feedback = 0.0f;  // weight of the old buffer contents when capturing
    float offsetX = 0.0f;   // texture units
    float offsetY = 0.0f;
    bool noise = false;
    // The show's aspect as the smallest whole ratio, 4:3 by default.
    float aspectWide = 4.0f;
    float aspectHigh = 3.0f;
    float posX = 0.0f;  // view units the picture moves, + right and up
    float posY = 0.0f;
    float tileX = 1.0f;  // times the picture repeats across the quad
    float tileY = 1.0f;
    // The window's size when the layer was made; a capture copies no pixels beyond it.
    // 0 when no window was known, then nothing is clipped.
    int windowWidth = 0;
    int windowHeight = 0;
};
