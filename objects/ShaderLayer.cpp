/*
 * Draws a rectangle whose pixels come from a fragment shader file. Setting up reads and scans the
 * file, binds its channel names to images, turns its own uniforms into parameters after the eleven
 * view ones, and compiles it if there is a context. Music is asked for only after compiling, when
 * it is known what the shader really reads, and uniform locations are looked up once after that.
 * From then on setParameter only stores values, and render sends all of them to the program each
 * time it draws.
 */
#include "objects/ShaderLayer.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "objects/LayerView.h"
#include "objects/MusicTextures.h"
#include "objects/ObjectServices.h"
#include "objects/ShaderGl.h"
#include "objects/ShaderProgram.h"
#include "objects/ShaderText.h"
#include "platform/WholeFile.h"

namespace {

using namespace LayerView;

// The names, the defaults and the enum below share one order, which is also the parameter index
// that setParameter receives. The shader's own parameters start at kViewParameters, so a new view
// parameter shifts all of them.
constexpr int kViewParameters = 11;
const char* const kViewNames[kViewParameters] = {
    "zoom", "zoom.y", "rotate", "pos.x", "pos.y", "r", "g", "b", "brightness", "alpha", "blending"};
const float kViewDefaults[kViewParameters] = {100, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0};
enum ViewParameter {
    kZoom,
    kZoomY,
    kRotate,
    kPosX,
    kPosY,
    kRed,
    kGreen,
    kBlue,
    kBrightness,
    kAlpha,
    kBlending
};

// A vec3 uniform "glow" becomes the parameters "glow.x", "glow.y" and "glow.z"; a float keeps its
// plain name.
const char* const kComponentSuffixes[4] = {".x", ".y", ".z", ".w"};
// A shader file is text a person wrote; anything larger is no shader.
constexpr size_t kMaxFileBytes = size_t(1) << 20;

void say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// 1 for float, 2 .. 4 for vec2 .. vec4, 0 for a type no parameter can set.
int componentsOf(const ShaderScan::Uniform& uniform) {
    // Arrays are turned away before the type is looked at, so float[4] gives 0, not 1.
    if (uniform.arraySize != 0) return 0;
    if (uniform.type == "float") return 1;
    if (uniform.type == "vec2") return 2;
    if (uniform.type == "vec3") return 3;
    if (uniform.type == "vec4") return 4;
    return 0;
}

bool isViewParameter(const std::string& name) {
    for (const char* view : kViewNames) {
        if (name == view) return true;
    }
    return false;
}

}  // namespace

ShaderLayer::ShaderLayer() = default;
ShaderLayer::~ShaderLayer() = default;

// The order of steps matters: the scan feeds every later check, the channels must be listed before
// the music can replace one, the uniforms must be complete before the table points at their names,
// and compiling comes before takeMusic, which asks the linked program what it kept.
bool ShaderLayer::init(ObjectServices& services, int argc, const char** argv) {
    if (argc < 1 || argv == nullptr || argv[0] == nullptr) {
        say("Invalid number of arguments. Usage: [objname] = shader( [file] [channel ...] )");
        return false;
    }
    // Refused whatever the file says: its other lines would only be noise.
    const ShaderGl* functions = services.shaderGl();
    if (functions != nullptr && !functions->ready) {
        say("Shader objects need OpenGL 2.0; the driver offers " + functions->driver);
        return false;
    }
    const char* file = argv[0];
    // The first argument word is the file, so the channel names are the argc - 1 words after it.
    if (argc - 1 > ShaderText::kChannels) {
        say("A shader reads at most 4 channels, iChannel0 to iChannel3; this one names " +
            std::to_string(argc - 1));
        return false;
    }
    if (!readFile(file)) return false;
    scan = ShaderScan::read(fileText);
    if (!scan.hasMainImage && !scan.hasMain) {
        say(std::string(file) + ": it defines neither mainImage nor main");
        return false;
    }
    for (int i = 1; i < argc; ++i) channels.push_back(channelRecord(services, argv[i]));
    if (!checkSpectrumTypes(file)) return false;
    // A uniform that cannot be set does not refuse the object; the shader runs with it at 0, and
    // the runtime is told that a line was printed.
    if (!takeUniforms(file)) services.noteLine();
    buildParameterTable();
    const ShowSize size = services.showSize();
    if (size.width > 0 && size.height > 0) {
        // Reduces the size to its smallest ratio: 1920x1080 has the divisor 120 and gives 16 and
        // 9. A size that is not positive leaves the aspect at its initial values.
        const int32_t divisor = greatestCommonDivisor(size.width, size.height);
        aspectWide = static_cast<float>(size.width / divisor);
        aspectHigh = static_cast<float>(size.height / divisor);
    }
    frame = services.frameTime();
    // The frame pointer is never null after this, so bindInputs reads it without a test.
    if (frame == nullptr) frame = &noFrame;
    if (functions != nullptr && !compile(*functions, file)) return false;
    takeMusic(services);
    // Without a context there is no program; gl then stays null as well and render draws nothing.
    if (program) findLocations();
    return true;
}

// Read without being stuck where a file could block the open or never end (see
// RegularFile).
bool ShaderLayer::readFile(const char* file) {
    if (WholeFile::read(file, kMaxFileBytes, fileText) == WholeFile::Result::Read) return true;
    say(std::string(file) + " could not be opened");
    return false;
}

// A show's own image or buffer named "music" keeps its name. The music channel's
// texture is only asked for once it is known that the shader reads it (takeMusic).
ImageRecord ShaderLayer::channelRecord(ObjectServices& services, const char* name) {
    const bool music =
        std::strcmp(name, ShaderText::kMusicChannel) == 0 && !services.declaresImage(name);
    // One flag is stored per channel in the same order as the channels list, so that takeMusic can
    // tell by index which records are still placeholders.
    musicChannels.push_back(music);
    if (!music) return services.findImage(name);
    // A placeholder that already carries the real size of the music texture; takeMusic puts the
    // actual record in its place if the shader reads the channel.
    ImageRecord record;
    record.width = MusicRows::kBins;
    record.height = 2;
    return record;
}

// The spectrum textures must be 2D samplers if the file declares them itself: false
// after the line when one is not.
bool ShaderLayer::checkSpectrumTypes(const char* file) {
    for (const char* name : ShaderText::kSpectrumTextureNames) {
        const ShaderScan::Uniform* declared = scan.declaration(name);
        // A file that does not declare the name passes; one that declares it must use a plain
        // sampler2D, not an array or another type.
        if (declared != nullptr && (declared->type != "sampler2D" || declared->arraySize != 0)) {
            say(std::string(file) + "(" + std::to_string(declared->line) + "): uniform " + name +
                " is a 512x1 texture: declare it sampler2D, or not at all, and read it with "
                "texture2D(" + name + ", vec2(x, 0.5))");
            return false;
        }
    }
    return true;
}

// Whether the shader reads this input of the engine's: the linked program keeps it
// (a name the file only uses for a local of its own is dropped), or, where nothing was
// compiled (a check without a context), the file uses the word.
bool ShaderLayer::reads(const char* input) const {
    // OpenGL gives location -1 for a name that is not an active uniform of the linked program.
    return program ? program->location(input) >= 0 : scan.uses(input);
}

// Only a shader that reads the music asks for it: the soundtrack is analysed for it,
// and a check without music warns of it.
void ShaderLayer::takeMusic(ObjectServices& services) {
    bool levels = false;
    for (const char* name : ShaderText::kMusicLevelNames) {
        // Both tests must hold: the scan has to take the name for the engine's music level, and
        // the shader has to read it. Once one level is found, the remaining names are not tested.
        levels = levels || (ShaderText::usesMusicLevel(scan, name) && reads(name));
    }
    if (levels) services.wantMusic();
    bool spectrum = false;
    for (const char* name : ShaderText::kSpectrumTextureNames) {
        spectrum = spectrum || (ShaderText::usesSpectrum(scan, name) && reads(name));
    }
    // Stays null when no spectrum texture is read, and bindInputs then skips those units.
    if (spectrum) music = services.musicTextures();
    for (size_t i = 0; i < channels.size(); ++i) {
        const int channel = static_cast<int>(i);
        // A channel can be read under either of two names, and one of them is enough to need the
        // texture.
        if (!musicChannels[i] || !(reads(ShaderText::channelName(channel)) ||
                                   reads(ShaderText::channelAlias(channel)))) {
            continue;
        }
        // Where nothing is drawn there are no textures and the placeholder stays, but the call has
        // still asked for the music.
        const MusicTextures* textures = services.musicTextures();
        if (textures != nullptr) channels[i] = textures->channel();
    }
}

// False when a uniform was left out (after its line): it keeps the value 0.
bool ShaderLayer::takeUniforms(const char* file) {
    bool all = true;
    for (const ShaderScan::Uniform& uniform : scan.uniforms) {
        if (ShaderText::isEngineInput(uniform.name)) continue;
        // The loop goes on after a refusal, so every uniform that cannot be set gets its own line.
        if (!addSetting(uniform, file)) all = false;
    }
    return all;
}

bool ShaderLayer::addSetting(const ShaderScan::Uniform& uniform, const char* file) {
    const std::string place = std::string(file) + "(" + std::to_string(uniform.line) + "): ";
    const std::string written =
        uniform.type + " " + uniform.name +
        (uniform.arraySize != 0 ? "[" + std::to_string(uniform.arraySize) + "]" : "");
    const int components = componentsOf(uniform);
    if (components == 0) {
        // Matches any type that begins with "sampler", such as sampler2D or samplerCube, to choose
        // the hint about channels.
        const bool sampler = uniform.type.compare(0, 7, "sampler") == 0;
        say(place + "uniform " + written + " cannot be set: " +
            (sampler ? "pictures and buffers reach a shader as channels, iChannel0 to iChannel3"
                     : "parameters set float, vec2, vec3 and vec4 uniforms; this one stays 0"));
        return false;
    }
    if (isViewParameter(uniform.name)) {
        say(place + "uniform " + uniform.name +
            " has the name of a shader layer parameter and cannot be set; rename it");
        return false;
    }
    Setting setting;
    setting.components = components;
    // Taken before the values are appended, so it is the index of the first component. With a
    // float declared first and a vec3 second, the vec3 gets firstValue 1 and covers values 1 to 3,
    // which are parameters 12 to 14.
    setting.firstValue = static_cast<int>(uniformValues.size());
    setting.name = uniform.name;
    setting.line = uniform.line;
    for (int c = 0; c < components; ++c) {
        // Names and values grow together: entry i of both lists belongs to parameter
        // kViewParameters + i.
        parameterNames.push_back(components == 1 ? uniform.name
                                                 : uniform.name + kComponentSuffixes[c]);
        uniformValues.push_back(0.0f);
    }
    settings.push_back(setting);
    return true;
}

void ShaderLayer::buildParameterTable() {
    for (int i = 0; i < kViewParameters; ++i) {
        nameTable.push_back(kViewNames[i]);
        defaultTable.push_back(kViewDefaults[i]);
    }
    // The table keeps pointers into the strings of parameterNames, so that list must not change
    // after this; growing it could move the strings and leave the pointers dangling.
    for (const std::string& name : parameterNames) {
        nameTable.push_back(name.c_str());
        defaultTable.push_back(0.0f);
    }
}

// Sets gl only after a successful build, so a non-null gl means that there is a program to draw
// with. The function table is kept by address and must outlive this object.
bool ShaderLayer::compile(const ShaderGl& functions, const char* file) {
    program = std::make_unique<ShaderProgram>();
    if (!program->build(functions, file, fileText, scan)) {
        program.reset();
        return false;
    }
    gl = &functions;
    fileName = file;
    return true;
}

// Names become locations once, and what stays the same for the whole show is set now.
void ShaderLayer::findLocations() {
    // A name the program lacks gives -1, and OpenGL silently ignores setting a uniform at -1. That
    // is why bindInputs can send most values without checking their locations.
    timeLocation = program->location(ShaderText::kTime);
    resolutionLocation = program->location(ShaderText::kResolution);
    frameLocation = program->location(ShaderText::kFrame);
    beatLocation = program->location(ShaderText::kBeat);
    tintLocation = program->location(ShaderText::kTint);
    viewSizeLocation = program->location(ShaderText::kViewSize);
    for (int i = 0; i < ShaderText::kMusicLevels; ++i) {
        const char* name = ShaderText::kMusicLevelNames[i];
        // A name that the scan does not take for a music level is left at -1, even if the program
        // has a uniform so called, and the level is not written into it.
        levelLocations[i] = ShaderText::usesMusicLevel(scan, name) ? program->location(name) : -1;
    }
    for (Setting& setting : settings) {
        setting.location = program->location(setting.name.c_str());
        if (setting.location < 0 && gl->warnUnused) {
            say("warning: " + fileName + "(" + std::to_string(setting.line) + "): uniform " +
                setting.name +
                " is declared but the compiled shader does not use it; setting it changes nothing");
        }
    }
    // Uniform calls act on the program in use, and their values stay with it until it is linked
    // again. Channel sizes and sampler units never change, so setting them here once is enough.
    gl->useProgram(program->id());
    // Three floats per channel: width, height and 1, so the music channel gives 512, 2, 1.
    // Channels that were not named stay 0.
    GLfloat sizes[ShaderText::kChannels * 3] = {};
    for (size_t i = 0; i < channels.size(); ++i) {
        sizes[i * 3] = static_cast<GLfloat>(channels[i].width);
        sizes[i * 3 + 1] = static_cast<GLfloat>(channels[i].height);
        sizes[i * 3 + 2] = 1.0f;
    }
    const GLint sizesLocation = program->location(ShaderText::kChannelResolution);
    if (sizesLocation >= 0) gl->uniform3fv(sizesLocation, ShaderText::kChannels, sizes);
    for (int i = 0; i < ShaderText::kChannels; ++i) {
        for (const char* name : {ShaderText::channelName(i), ShaderText::channelAlias(i)}) {
            const GLint sampler = program->location(name);
            // A sampler holds the number of a texture unit, not of a texture. Both names of
            // channel i read unit i, where bindInputs binds its picture.
            if (sampler >= 0) gl->uniform1i(sampler, i);
        }
    }
    for (int i = 0; i < ShaderText::kSpectrumTextures; ++i) {
        spectrumLocations[i] = program->location(ShaderText::kSpectrumTextureNames[i]);
        if (spectrumLocations[i] >= 0) {
            // The spectrum textures have units of their own from kFirstSpectrumUnit on, which must
            // match the units bindInputs binds them to.
            gl->uniform1i(spectrumLocations[i], ShaderText::kFirstSpectrumUnit + i);
        }
    }
    gl->useProgram(0);
}

// The program must be in use before bindInputs, whose uniform calls act on it, and is released
// after the quad so that later objects draw with the fixed pipeline again.
void ShaderLayer::render(bool) {
    if (gl == nullptr) return;
    // The view keeps the show's shape: at 16:9 its half height is 9/16 of its half width.
    const double viewHalfHeight = kHalfWidth * aspectHigh / aspectWide;
    push(-kHalfWidth, kHalfWidth, -viewHalfHeight, viewHalfHeight);
    setBlending(colour.blending);
    glDisable(GL_DEPTH_TEST);
    gl->useProgram(program->id());
    bindInputs();
    // The matrices apply to the corners in reverse order, so the quad first turns about its own
    // centre and is then moved; swapping the calls would swing it around the middle of the view.
    glTranslatef(posX, posY, 0.0f);
    glRotatef(rotate, 0.0f, 0.0f, 1.0f);
    drawQuad();
    gl->useProgram(0);
    gl->activeTexture(GL_TEXTURE0);
    pop();
}

void ShaderLayer::bindInputs() {
    // Every unit, unit 0 last so that it is the active one again for the objects after
    // this one. A unit without a channel gets texture 0, which has no picture and reads
    // black, rather than what an earlier shader left there.
    for (int i = 0; i < ShaderText::kSpectrumTextures && music != nullptr; ++i) {
        if (spectrumLocations[i] < 0) continue;
        gl->activeTexture(GL_TEXTURE0 + ShaderText::kFirstSpectrumUnit + i);
        glBindTexture(GL_TEXTURE_2D, music->spectrum(i));
    }
    for (int i = ShaderText::kChannels - 1; i >= 0; --i) {
        gl->activeTexture(GL_TEXTURE0 + i);
        const size_t channel = static_cast<size_t>(i);
        glBindTexture(GL_TEXTURE_2D, channel < channels.size() ? channels[channel].texture : 0);
    }
    gl->activeTexture(GL_TEXTURE0);
    // Show time is kept in milliseconds, while the shader gets seconds: 1500 becomes 1.5.
    gl->uniform1f(timeLocation, static_cast<float>(frame->showTimeMs) / 1000.0f);
    const float width = static_cast<float>(frame->viewWidth);
    const float height = static_cast<float>(frame->viewHeight);
    gl->uniform3f(resolutionLocation, width, height, 1.0f);
    gl->uniform2f(viewSizeLocation, width, height);
    gl->uniform1i(frameLocation, frame->frame);
    gl->uniform1f(beatLocation, frame->beats);
    GLfloat tint[4];
    colour.tint(tint);
    gl->uniform4f(tintLocation, tint[0], tint[1], tint[2], tint[3]);
    for (int i = 0; i < ShaderText::kMusicLevels; ++i) {
        gl->uniform1f(levelLocations[i], frame->music[i]);
    }
    // Sent at every drawing, because setParameter only changes the stored values and never touches
    // the program.
    for (const Setting& setting : settings) {
        const float* v = &uniformValues[setting.firstValue];
        switch (setting.components) {
            case 1:
                gl->uniform1f(setting.location, v[0]);
                break;
            case 2:
                gl->uniform2f(setting.location, v[0], v[1]);
                break;
            case 3:
                gl->uniform3f(setting.location, v[0], v[1], v[2]);
                break;
            default:
                gl->uniform4f(setting.location, v[0], v[1], v[2], v[3]);
                break;
        }
    }
}

void ShaderLayer::drawQuad() {
    // Zoom is half the quad's width, and its height follows the show's shape: zoom 100 at 16:9
    // gives a half height of 56.25. The second zoom is added to the height alone, so 10 there
    // makes 66.25.
    const float halfHeight = zoom * aspectHigh / aspectWide + zoomY;
    glBegin(GL_QUADS);
    // Texture coordinates run from 0,0 at the lower left corner to 1,1 at the upper right,
    // whatever the quad's size or turn.
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-zoom, -halfHeight);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(zoom, -halfHeight);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(zoom, halfHeight);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-zoom, halfHeight);
    glEnd();
}

// The index is split three ways: from kViewParameters on it is a component of the shader's own
// uniforms, from kRed on it goes to the colour, and the rest are the position values. Index 12,
// for example, is uniform value 1; an index past the last value is dropped.
void ShaderLayer::setParameter(int index, float value) {
    if (index >= kViewParameters) {
        const size_t at = static_cast<size_t>(index - kViewParameters);
        if (at < uniformValues.size()) uniformValues[at] = value;
        return;
    }
    if (index >= kRed && index < kRed + LayerColour::kParameters) {
        // The colour counts its parameters from 0, so index 6, "g", reaches it as 1.
        colour.set(index - kRed, value);
        return;
    }
    switch (index) {
        case kZoom:
            zoom = value;
            break;
        case kZoomY:
            zoomY = value;
            break;
        case kRotate:
            rotate = value;
            break;
        case kPosX:
            posX = value;
            break;
        case kPosY:
            posY = value;
            break;
        default:
            break;  // negative indexes
    }
}

// Points into the tables built during init, which are not changed afterwards. The object index of
// 0 is only a filler that the factory overwrites.
ParameterList ShaderLayer::parameters() const {
    return ParameterList{static_cast<int32_t>(nameTable.size()), nameTable.data(),
                         defaultTable.data(), 0};
}

ParameterList ShaderLayer::namedValues() const {
    return ParameterList{};
}
