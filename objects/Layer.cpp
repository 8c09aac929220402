#include "objects/Layer.h"

#include <GL/gl.h>
#include <SDL.h>

#include "objects/LayerView.h"
#include "objects/ObjectServices.h"
#include "objects/ShowAspect.h"
#include "script/NextRandom.h"

namespace {

using namespace LayerView;

constexpr int kParameterCount = 21;
const char* const kNames[kParameterCount] = {
    "show",     "zoom",       "zoom.x",  "zoom.y",   "rotate",         "r",        "g",
    "b",        "brightness", "alpha",   "blending", "renderToBuffer", "feedback", "offset.x",
    "offset.y", "noise",      "strecth", "pos.x",    "pos.y",          "tile.x",   "tile.y"};
const float kDefaults[kParameterCount] = {0, 100, 0, 0, 0, 1, 1, 1, 1, 1, 0,
                                          0, 0,   0, 0, 0, 0, 0, 0, 1, 1};

const char* const kConstantNames[] = {"alpha", "screen"};
const float kConstantValues[] = {0.0f, 1.0f};

enum Parameter {
    kShow,
    kZoom,
    kZoomX,
    kZoomY,
    kRotate,
    kRed,
    kGreen,
    kBlue,
    kBrightness,
    kAlpha,
    kBlending,
    kRenderToBuffer,
    kFeedback,
    kOffsetX,
    kOffsetY,
    kNoise,
    kStretch,
    kPosX,
    kPosY,
    kTileX,
    kTileY,
};

// Where the picture ends in texture space when it repeats `tiles` times across the quad;
// exactly `end` once, so an untiled layer keeps its coordinates to the bit.
float tiledEnd(float start, float end, float tiles) {
    return tiles == 1.0f ? end : start + (end - start) * tiles;
}

// One jitter step of 0.00 .. 0.99 texture units.
float jitter() {
    return static_cast<float>(nextRandom() % 100) * 0.01f;
}

}  // namespace

bool Layer::init(ObjectServices& services, int argc, const char** argv) {
    show = 0;
    for (int i = 0; i < argc; ++i) images.push_back(services.findImage(argv[i]));
    const ShowAspect aspect = ShowAspect::of(services.showSize());
    aspectWide = aspect.wide;
    aspectHigh = aspect.high;
    if (const SDL_Surface* window = SDL_GetVideoSurface()) {
        windowWidth = window->w;
        windowHeight = window->h;
    }
    return true;
}

void Layer::render(bool intoBuffer) {
    // Without images there is nothing to pick; the modulo below would divide by zero.
    if (images.empty()) return;
    const uint32_t index = static_cast<uint32_t>(show) % static_cast<uint32_t>(images.size());
    const ImageRecord& image = images[index];
    if (captures(intoBuffer)) {
        capture(image);
    } else {
        draw(image);
    }
}

void Layer::renderUnseen(bool intoBuffer) {
    // As render: no images draw nothing, and a capture draws no noise.
    if (images.empty() || captures(intoBuffer) || !noise) return;
    jitter();
    jitter();
}

void Layer::draw(const ImageRecord& image) {
    const float halfHeight = zoom * aspectHigh / aspectWide + zoomY;
    float ox = offsetX;
    float oy = offsetY;
    if (noise) {
        ox += jitter();
        oy += jitter();
    }
    const double viewHalfHeight = kHalfWidth * aspectHigh / aspectWide;
    push(-kHalfWidth, kHalfWidth, -viewHalfHeight, viewHalfHeight);
    setBlending(colour.blending);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    GLfloat tint[4];
    colour.tint(tint);
    glColor4fv(tint);
    glTranslatef(posX, posY, 0.0f);
    glRotatef(rotate, 0.0f, 0.0f, 1.0f);
    const float s1 = tiledEnd(image.s0, image.s1, tileX);
    const float t1 = tiledEnd(image.t0, image.t1, tileY);
    glBegin(GL_QUADS);
    glTexCoord2f(image.s0 + ox, image.t0 + oy);
    glVertex2f(-zoom, -halfHeight);
    glTexCoord2f(s1 + ox, image.t0 + oy);
    glVertex2f(zoom, -halfHeight);
    glTexCoord2f(s1 + ox, t1 + oy);
    glVertex2f(zoom, halfHeight);
    glTexCoord2f(image.s0 + ox, t1 + oy);
    glVertex2f(-zoom, halfHeight);
    glEnd();
    pop();
}

void Layer::capture(const ImageRecord& image) {
    // An undeclared image has no texture to copy into: copying into name 0 would give
    // the default texture an image that every untextured draw then picks up.
    if (image.texture == 0 || image.width <= 0 || image.height <= 0) return;
    push(0.0, 1.0, 0.0, 1.0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    if (feedback != 0.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glColor4f(feedback, feedback, feedback, feedback);
        glBegin(GL_QUADS);
        glTexCoord2f(image.s0, image.t0);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(image.s1, image.t0);
        glVertex2f(1.0f, 0.0f);
        glTexCoord2f(image.s1, image.t1);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(image.s0, image.t1);
        glVertex2f(0.0f, 1.0f);
        glEnd();
    }
    const bool clipped = (windowWidth > 0 && image.width > windowWidth) ||
                         (windowHeight > 0 && image.height > windowHeight);
    if (!clipped) {
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, image.width, image.height, 0);
    } else {
        // Pixels beyond the window do not exist; copy the part that does and leave the
        // rest of the texture as it was, so the record's size and coordinates stay true.
        const int width = image.width < windowWidth ? image.width : windowWidth;
        const int height = image.height < windowHeight ? image.height : windowHeight;
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
    }
    pop();
}

void Layer::update(int) {}

void Layer::setParameter(int index, float value) {
    if (index >= kRed && index < kRed + LayerColour::kParameters) {
        colour.set(index - kRed, value);
        return;
    }
    switch (index) {
        case kShow:
            show = truncateToInt(value);
            break;
        case kZoom:
            zoom = value;
            break;
        case kZoomY:
            zoomY = value;
            break;
        case kRotate:
            rotate = value;
            break;
        case kRenderToBuffer:
            renderToBuffer = value != 0.0f;
            break;
        case kFeedback:
            feedback = value;
            break;
        case kOffsetX:
            offsetX = value;
            break;
        case kOffsetY:
            offsetY = value;
            break;
        case kNoise:
            noise = value != 0.0f;
            break;
        case kPosX:
            posX = value;
            break;
        case kPosY:
            posY = value;
            break;
        case kTileX:
            tileX = value;
            break;
        case kTileY:
            tileY = value;
            break;
        default:
            break;  // "zoom.x", "strecth" and unknown indexes are not stored
    }
}

ParameterList Layer::parameters() const {
    return ParameterList{kParameterCount, kNames, kDefaults, 0};
}

ParameterList Layer::namedValues() const {
    return ParameterList{2, kConstantNames, kConstantValues, 0};
}
