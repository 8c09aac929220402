// web_release_maker: what the web tests look at, made once before them (the test
// "web_releases"): the web releases of the test shows and of the bundled show, unpacked,
// and vesk-render's frames of the times the frame tests hold the pages at.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/support/PictureTable.h"
#include "tests/web/WebFrameTimes.h"
#include "tests/web/WebReleases.h"

namespace {

const int kRenderSeconds = 600;

bool made(const char* what, const ProcessResult& run) {
    if (run.status == 0) return true;
    std::fprintf(stderr, "web_release_maker: %s failed (status %d)\n%s%s", what, run.status,
                 run.out.c_str(), run.err.c_str());
    return false;
}

bool isExecutable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// What the tests need beyond the build; empty when everything is there.
std::string missingTool() {
    if (!isExecutable(VESK_NODE)) return "node is not installed";
    if (!isExecutable(VESK_CHROMIUM)) return "chromium is not installed";
    if (!isExecutable(VESK_EMCC)) return "emscripten (emcc) is not installed";
    const std::string puppeteer =
        std::string(VESK_WEB_TOOLS) + "/node_modules/puppeteer-core/package.json";
    if (access(puppeteer.c_str(), R_OK) != 0) {
        return "puppeteer-core is not installed in " + std::string(VESK_WEB_TOOLS) +
               " (scripts/test.sh installs it with release/web-tools.sh)";
    }
    return "";
}

// A file of the repository (a path from its root) copied to path.
bool copyFile(const std::string& file, const std::string& path) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/" + file, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    out << in.rdbuf();
    return static_cast<bool>(in) && static_cast<bool>(out);
}

// A picture over a tone, whose script starts at kMusicStartMs: its music must start
// there too.
bool writeMusicShow(const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    std::ofstream script(folder + "/data/script.txt", std::ios::binary);
    script << "Header\ntitle = \"Web music\"\nmusic = data/tone.ogg\nEnd\n"
              "Resources\npic = image data/pic.png\nEnd\n"
              "Objects\nback = layer (pic)\nEnd\n"
              "Script\n@0 enable back\n@" << kMusicStartMs / 1000 << " start\n@30 end\nEnd\n";
    script.close();
    return static_cast<bool>(script) &&
           copyFile("examples/layer/data/title.png", folder + "/data/pic.png") &&
           writeTwoToneOgg(folder + "/data/tone.ogg", 1.0, 40.0, 330.0, 660.0);
}

// A picture with alpha, repeating, zoomed and turned over another: texels, alpha and
// filtering as the page decodes them. Repeating, because WebGL has no GL_CLAMP: a
// clamped picture's edges blend with the border colour natively and not in a page.
bool writePictureShow(const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    std::ofstream script(folder + "/data/script.txt", std::ios::binary);
    script << "Header\ntitle = \"Web picture\"\nEnd\n"
              "Resources\nsky = image (data/sky.png -repeat)\n"
              "title = image (data/title.png -repeat)\nEnd\n"
              "Objects\nback = layer (sky)\nfront = layer (title)\nEnd\n"
              "Script\n@0 enable (back front)\n@0 front.blending = 1\n"
              "@0 front.zoom = 40 to 90 in @1\n@0 front.rotate = 0 to 30 in @1\n"
              "@0 back.offset.x = 0 to 0.5 in @1\n@1 end\nEnd\n";
    script.close();
    return static_cast<bool>(script) && copyFile("examples/layer/data/title.png",
                                                 folder + "/data/title.png") &&
           copyFile("data/sky.png", folder + "/data/sky.png");
}

// The lower quarter of the levels show: a shader that reads the music channel and the
// spectrum textures, each bin a column.
const char* const kSpectrumShader =
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    float x = fragCoord.x / iResolution.x;\n"
    "    fragColor = vec4(texture2D(iChannel0, vec2(x, 0.25)).r,\n"
    "                     texture2D(texFFTSmoothed, vec2(x, 0.5)).r * 4.0,\n"
    "                     texture2D(texFFTIntegrated, vec2(x, 0.5)).r / 50.0, 1.0);\n"
    "}\n";

// Three additive layers whose brightness follows bass, mid and treble, one colour each:
// every pixel of a frame but the lower quarter's holds the three levels. The soundtrack
// is the music example's.
bool writeLevelsShow(const std::string& folder) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    std::ofstream shader(folder + "/data/spectrum.frag", std::ios::binary);
    shader << kSpectrumShader;
    shader.close();
    std::ofstream script(folder + "/data/script.txt", std::ios::binary);
    script << "Header\ntitle = \"Web levels\"\nmusic = data/music.ogg\nEnd\n"
              "Resources\nwhite = image data/white.png\nEnd\n"
              "Objects\nbass = layer (white)\nmid = layer (white)\ntreble = layer (white)\n"
              "spectrum = shader (data/spectrum.frag music)\nEnd\n"
              "Script\n@0 enable (bass mid treble spectrum)\n"
              "@0 spectrum.zoom.y = -56.25\n@0 spectrum.pos.y = -56.25\n"
              "@0 bass.g = 0\n@0 bass.b = 0\n@0 mid.r = 0\n@0 mid.b = 0\n"
              "@0 treble.r = 0\n@0 treble.g = 0\n@0 mid.blending = 2\n@0 treble.blending = 2\n"
              "@0 bass.brightness = 0 to 1 by bass until @8\n"
              "@0 mid.brightness = 0 to 1 by mid until @8\n"
              "@0 treble.brightness = 0 to 1 by treble until @8\n@8 end\nEnd\n";
    script.close();
    return static_cast<bool>(script) && static_cast<bool>(shader) &&
           copyFile("examples/music/data/white.png", folder + "/data/white.png") &&
           copyFile("examples/music/data/music.ogg", folder + "/data/music.ogg");
}

bool release(const std::string& name, const std::string& show) {
    const std::string archives = madeFolder() + "/archives";
    if (!made(name.c_str(), runWebRelease(show, archives))) return false;
    const std::string unpacked = madeFolder() + "/unpacked/" + name;
    runProgram("/bin/mkdir", {"-p", unpacked}, "/", {});
    // The show folder's own name is the archive's ("post/bloom" makes "bloom-web.zip");
    // tests know the shows by theirs.
    const std::string archive = archives + "/" + folderName(name) + "-web.zip";
    return made("unzip", runProgram("/usr/bin/unzip", {"-q", archive, "-d", unpacked}, "/", {}));
}

bool renderFrame(const std::string& name, const std::string& show, unsigned timeMs) {
    const ProcessResult run = runProgram(
        VESK_RENDER, {"--at", std::to_string(timeMs), "--out", referenceFrame(name, timeMs)},
        show, {}, kRenderSeconds);
    return made("vesk-render", run);
}

bool renderFrames() {
    runProgram("/bin/mkdir", {"-p", madeFolder() + "/frames"}, "/", {});
    for (unsigned timeMs : kWebLevelTimes) {
        if (!renderFrame("levels", writtenShowsFolder() + "/levels", timeMs)) return false;
    }
    for (const WebFrameTime& frame : kWebFrameTimes) {
        const std::string name = frame.show;
        const std::string show = name == "picture" ? writtenShowsFolder() + "/picture"
                                                   : std::string(VESK_SOURCE_DIR) + "/examples/" + name;
        if (!renderFrame(name, show, frame.timeMs)) return false;
    }
    // Drawn from the stated pictures where vesk here reads a kind wrongly.
    const ProcessResult pictures = runProgram(
        VESK_RENDER, {"--at", std::to_string(kPictureTableMs), "--quick", "--out",
                      referenceFrame("pictures", kPictureTableMs)},
        writtenShowsFolder() + "/pictures-stated", {}, kRenderSeconds);
    return made("vesk-render of the pictures", pictures);
}

}  // namespace

int main() {
    runProgram("/bin/rm", {"-rf", madeFolder()}, "/", {});
    runProgram("/bin/mkdir", {"-p", writtenShowsFolder()}, "/", {});
    const std::string missing = missingTool();
    if (!missing.empty()) {
        writeUnavailable("the web tests need their tools: " + missing);
        return 0;
    }
    const std::string music = writtenShowsFolder() + "/music";
    const std::string picture = writtenShowsFolder() + "/picture";
    const std::string levels = writtenShowsFolder() + "/levels";
    const std::string pictures = writtenShowsFolder() + "/pictures";
    if (!writeMusicShow(music) || !writePictureShow(picture) || !writeLevelsShow(levels) ||
        !writePictureTableShow(pictures) ||
        !writePictureTableShow(pictures + "-stated", TableFiles::Stated)) {
        std::fprintf(stderr, "web_release_maker: cannot write the test shows\n");
        return 1;
    }
    for (const char* example :
         {"blending", "trails", "model", "layer", "post/bloom", "post/vignette", "post/feedback",
          "text"}) {
        if (!release(example, std::string(VESK_SOURCE_DIR) + "/examples/" + example)) return 1;
    }
    // The bundled show is the repository's root, whose folder name is anyone's guess.
    const ProcessResult bundled = runWebRelease(VESK_SOURCE_DIR, madeFolder() + "/bundled");
    if (!made("the bundled show", bundled)) return 1;
    runProgram("/bin/sh", {"-c", "mkdir -p unpacked/bundled && unzip -q bundled/*-web.zip -d "
                                 "unpacked/bundled && mv unpacked/bundled/*/ unpacked/bundled/bundled"},
               madeFolder(), {});
    return release("music", music) && release("picture", picture) &&
                   release("levels", levels) && release("pictures", pictures) && renderFrames()
               ? 0
               : 1;
}
