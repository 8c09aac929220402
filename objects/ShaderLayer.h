#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/FrameTime.h"
#include "objects/LayerColour.h"
#include "objects/SceneObject.h"
#include "objects/ShaderScan.h"
#include "objects/ShaderText.h"
#include "resources/ImageRecord.h"

class MusicTextures;
class ObjectServices;
class ShaderProgram;
struct ShaderGl;

// A fragment shader file drawn as a quad over the whole view, like a layer's picture:
// placed, turned, tinted and blended by the layer's parameters, with the images and
// buffers it names bound as iChannel0..3 and every float or vector uniform it declares
// a parameter of its own.
class ShaderLayer : public SceneObject {
public:
    ShaderLayer();
    ~ShaderLayer() override;
    // The file, then at most four channel names. False after its lines when the file
    // cannot be read, compiled or linked, names too many channels, or the driver has
    // no OpenGL 2.0; a driverless check only reads the file.
    bool init(ObjectServices& services, int argc, const char** argv) override;
    // Draws in any pipe; a shader never captures (a layer of the pipe does that).
    void render(bool intoBuffer) override;
    // Nothing: a shader draws no random numbers and restores the matrices.
    void renderUnseen(bool) override {}
    void update(int) override {}
    void setParameter(int index, float value) override;
    // The layer's view and colour parameters, then the shader's uniforms: a float as its
    // name, a vector as NAME.x, NAME.y ... ; every uniform starts at 0.
    ParameterList parameters() const override;
    ParameterList namedValues() const override;

private:
    // A uniform the shader declares that a parameter sets.
    struct Setting {
        int32_t location = -1;  // -1 when the driver dropped it
        int components = 1;     // 1 for float, 2 .. 4 for vec2 .. vec4
        int firstValue = 0;     // into uniformValues
        std::string name;
        int line = 0;  // of its declaration in the file
    };

    bool readFile(const char* file);
    ImageRecord channelRecord(ObjectServices& services, const char* name);
    bool checkSpectrumTypes(const char* file);
    bool reads(const char* input) const;
    void takeMusic(ObjectServices& services);
    bool takeUniforms(const char* file);
    bool addSetting(const ShaderScan::Uniform& uniform, const char* file);
    void buildParameterTable();
    bool compile(const ShaderGl& gl, const char* file);
    void findLocations();
    void bindInputs();
    void drawQuad();

    std::string fileName;
    std::string fileText;
    ShaderScan scan;
    std::vector<ImageRecord> channels;  // at most four
    std::vector<bool> musicChannels;    // per channel: the "music" channel
    std::unique_ptr<ShaderProgram> program;
    const ShaderGl* gl = nullptr;      // not owned; null while nothing is drawn
    const FrameTime* frame = nullptr;  // not owned; the runtime's
    FrameTime noFrame;                 // read when no runtime gives one
    std::vector<Setting> settings;
    std::vector<float> uniformValues;
    std::vector<std::string> parameterNames;  // the uniforms' parameter names
    std::vector<const char*> nameTable;
    std::vector<float> defaultTable;
    // Engine inputs' locations, -1 for those the driver dropped.
    int32_t timeLocation = -1;
    int32_t resolutionLocation = -1;
    int32_t frameLocation = -1;
    int32_t beatLocation = -1;
    int32_t tintLocation = -1;
    int32_t viewSizeLocation = -1;
    int32_t levelLocations[ShaderText::kMusicLevels] = {-1, -1, -1, -1};
    int32_t spectrumLocations[ShaderText::kSpectrumTextures] = {-1, -1, -1};
    const MusicTextures* music = nullptr;  // not owned; null unless texFFT ... are read

    float zoom = 100.0f;  // half-width of the quad in view units
    float zoomY = 0.0f;   // added to the quad's half-height
    float rotate = 0.0f;  // degrees, counter-clockwise
    float posX = 0.0f;    // view units, + right and up
    float posY = 0.0f;
    LayerColour colour;
    float aspectWide = 4.0f;
    float aspectHigh = 3.0f;
};
