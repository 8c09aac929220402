#include "tests/release/ReleaseShows.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/app/OggTone.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/TestSound.h"
#include "tests/support/GlWindow.h"

namespace {

const int kSide = 64;

// In a mount namespace of the run's own, the system's SDL 1.2 libraries become empty
// files and the release cache (the folder named by the first argument, when it exists)
// an empty folder: a program that loaded the system's libraries or the build machine's
// instead of the release's own would not start. The rest of the arguments are run.
const char* const kHideLibraries =
    "for f in /usr/lib/x86_64-linux-gnu/libSDL-1.2.so* "
    "/usr/lib/x86_64-linux-gnu/libSDL_image-1.2.so* "
    "/usr/lib/x86_64-linux-gnu/libSDL_mixer-1.2.so*; do\n"
    "  mount --bind /dev/null \"$f\" || { echo \"cannot hide $f\" >&2; exit 97; }\n"
    "done\n"
    "[ ! -s /usr/lib/x86_64-linux-gnu/libSDL-1.2.so.0 ] || { echo 'SDL not hidden' >&2; exit 98; "
    "}\n"
    "if [ -d \"$1\" ]; then\n"
    "  mount -t tmpfs -o size=1m tmpfs \"$1\" || { echo \"cannot hide $1\" >&2; exit 97; }\n"
    "fi\n"
    "shift\n"
    "exec \"$@\"\n";

std::string layerScript(const std::string& title, const std::string& music,
                        const std::string& endTime) {
    return "Header\ntitle = \"" + title + "\"\n" + music +
           "End\n"
           "Resources\npic = image data/pic.png\nEnd\n"
           "Objects\nback = layer (pic)\nEnd\n"
           "Script\n@0 enable back\n" +
           endTime + " end\nEnd\n";
}

// Pipe 1 draws the picture into a buffer, pipe 0 shows the buffer through the shader.
std::string shadersScript() {
    return std::string("Header\ntitle = \"") + kShadersTitle + "\"\nEnd\n"
    "Resources\npic = image data/pic.png\nscene = buffer 256\nEnd\n"
    "Objects\nback = layer (pic)\ngrab = layer (scene)\npost = shader (data/post.frag scene)\n"
    "End\n"
    "Script\n@0 pipe 1 = buffer 256\n@0 enable (1 back grab)\n@0 grab.renderToBuffer = 1\n"
    "@0 enable post\n@0 post.amount = 0.75\n@8 end\nEnd\n";
}

// Large yellow letters over both halves: kerned pairs ("AV", "Te") and, on a second
// line, letters beyond ASCII.
std::string textScript() {
    return std::string("Header\ntitle = \"") + kTextTitle + "\"\nEnd\n"
    "Resources\npic = image data/pic.png\nsans = font data/DejaVuSans.ttf\nEnd\n"
    "Objects\nback = layer (pic)\nwords = text (sans \"AVTe\\nd\u00e9j\u00e0\")\nEnd\n"
    "Script\n@0 enable (back words)\n@0 words.size = 60\n@0 words.b = 0.3\n"
    "@8 end\nEnd\n";
}

// The buffer with its colours turned round, half mixed with the place and the uniform.
const char* const kPostShader =
    "uniform float amount;\n"
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    vec2 uv = fragCoord / iResolution.xy;\n"
    "    vec3 scene = texture2D(iChannel0, uv).bgr;\n"
    "    fragColor = vec4(mix(scene, vec3(uv, amount), 0.5), 1.0);\n"
    "}\n";

Picture halves() {
    Picture picture = solidPicture(kSide, kSide, 220, 40, 30);
    for (int y = 0; y < kSide; ++y) {
        for (int x = kSide / 2; x < kSide; ++x) picture.set(x, y, 20, 90, 200);
    }
    return picture;
}

bool writeShow(const std::string& folder, const std::string& script) {
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/data").c_str(), 0755);
    std::ofstream out(folder + "/data/script.txt", std::ios::binary);
    out << script;
    return static_cast<bool>(out) && writePng(folder + "/data/pic.png", halves());
}

// The brightness runs steeply with the bass (from -1.5 to 2.5 over the whole level), so
// that a level 1% apart moves the colours by more than the frame tests' tolerance. The soundtrack is WAV,
// whose samples every decoder reads alike, and the tone lies at the centre of the
// analysis's bin 2, where a steady tone's level is the same at every step.
std::string musicScript() {
    return std::string("Header\ntitle = \"") + kMusicTitle + "\"\nmusic = data/tone.wav\nEnd\n"
    "Resources\npic = image data/pic.png\nEnd\n"
    "Objects\nback = layer (pic)\nEnd\n"
    "Script\n@3 enable back\n@0 back.brightness = -1.5 to 2.5 by bass until @8\n@8 end\nEnd\n";
}

bool writeMusicShow(const std::string& folder) {
    const double kBinHz = TestSound::kRate / 1024.0;
    TestSound sound(10.0);
    sound.addTone(2 * kBinHz, 0.5, 0.0, 1.0);
    sound.addTone(2 * kBinHz, 0.25, 1.0, 10.0);
    return writeShow(folder, musicScript()) && sound.writeWav(folder + "/data/tone.wav");
}

std::string withoutCarriageReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// The colours show with two more pictures, under names of more than ASCII letters.
bool writeNamesShow(const std::string& folder) {
    std::string script = layerScript("Release names", "", "@1");
    script.replace(script.find("End\nObjects"), 3,
                   std::string("first = image (") + kNonAsciiNames[0] + ")\nsecond = image (" +
                       kNonAsciiNames[1] + ")\nEnd");
    const std::string second = kNonAsciiNames[1];
    const std::string subfolder = second.substr(0, second.rfind('/'));
    return writeShow(folder, script) && mkdir((folder + "/" + subfolder).c_str(), 0755) == 0 &&
           writePng(folder + "/" + kNonAsciiNames[0], halves()) &&
           writePng(folder + "/" + kNonAsciiNames[1], halves());
}

// The repository's font, which the bundled show draws its titles with.
bool copyFont(const std::string& path) {
    const std::string font = fileBytes(std::string(VESK_SOURCE_DIR) + "/data/DejaVuSans.ttf");
    return !font.empty() && static_cast<bool>(std::ofstream(path, std::ios::binary) << font);
}

}  // namespace

bool writeReleaseShows(const std::string& folder) {
    const std::string colours = folder + "/" + kColoursShow;
    const std::string soundtrack = folder + "/" + kSoundtrackShow;
    const std::string shaders = folder + "/" + kShadersShow;
    return writeShow(colours, layerScript(kColoursTitle, "", "@8")) &&
           writeShow(shaders, shadersScript()) &&
           static_cast<bool>(std::ofstream(shaders + "/data/post.frag", std::ios::binary)
                             << kPostShader) &&
           writeShow(soundtrack,
                     layerScript("Release soundtrack", "music = data/tone.ogg\n", "@3")) &&
           writeTwoToneOgg(soundtrack + "/data/tone.ogg", 0.0, 10.0, kToneHz, kToneHz) &&
           writeShow(folder + "/" + kTextShow, textScript()) &&
           copyFont(folder + "/" + kTextShow + "/data/DejaVuSans.ttf") &&
           writeNamesShow(folder + "/" + kNamesShow) &&
           writeMusicShow(folder + "/" + kMusicShow);
}

namespace {

std::string unavailableNote() {
    return std::string(VESK_RELEASE_MADE) + "/unavailable.txt";
}

}  // namespace

void writeUnavailable(const std::string& reason) {
    std::FILE* note = std::fopen(unavailableNote().c_str(), "w");
    if (note == nullptr) return;
    std::fputs(reason.c_str(), note);
    std::fclose(note);
}

bool releasesUnavailable(std::string& reason) {
    reason = fileBytes(unavailableNote());
    return !reason.empty();
}

std::string madeShowsFolder() {
    return std::string(VESK_RELEASE_MADE) + "/shows";
}

std::string madeArchivesFolder() {
    return std::string(VESK_RELEASE_MADE) + "/archives";
}

std::string bundledArchivesFolder() {
    return std::string(VESK_RELEASE_MADE) + "/bundled";
}

std::string winePrefix() {
    return std::string(VESK_RELEASE_MADE) + "/wine";
}

std::string archiveOf(const std::string& folder, const std::string& name, System system) {
    const char* const suffixes[] = {"-windows-x64.zip", "-linux-x86_64.tar.gz", "-web.zip"};
    return folder + "/" + name + suffixes[static_cast<int>(system)];
}

// unzip and tar write names beyond ASCII as escapes ("#U00fc", "\303\274") in the C
// locale, which a bare environment has: the archives are read in UTF-8 whatever it is.
const Environment kUtf8 = {{"LC_ALL", "C.UTF-8"}};

bool unpack(const std::string& archive, const std::string& folder) {
    const bool zip = archive.size() > 4 && archive.compare(archive.size() - 4, 4, ".zip") == 0;
    const ProcessResult run =
        zip ? runProgram("/usr/bin/unzip", {"-q", archive, "-d", folder}, folder, kUtf8)
            : runProgram("/bin/tar", {"-xzf", archive, "-C", folder}, folder, kUtf8);
    return run.status == 0;
}

std::vector<std::string> archiveEntries(const std::string& archive) {
    const bool zip = archive.size() > 4 && archive.compare(archive.size() - 4, 4, ".zip") == 0;
    const ProcessResult run = zip ? runProgram("/usr/bin/unzip", {"-Z1", archive}, "/", kUtf8)
                                  : runProgram("/bin/tar", {"-tzf", archive}, "/", kUtf8);
    std::vector<std::string> entries;
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) entries.push_back(line);
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::string releaseCache() {
    if (const char* cache = std::getenv("VESK_RELEASE_CACHE")) return cache;
    if (const char* cache = std::getenv("XDG_CACHE_HOME")) return std::string(cache) + "/vesk-release";
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.cache/vesk-release";
}

ProcessResult runHidden(const std::string& program, const std::string& folder,
                        const Environment& environment, int timeoutSeconds,
                        const std::function<void()>& meanwhile) {
    std::vector<std::string> args = {"--mount"};
    if (geteuid() != 0) args.push_back("--map-root-user");
    args.insert(args.end(), {"/bin/sh", "-c", kHideLibraries, "sh", releaseCache(), program});
    return runProgram("/usr/bin/unshare", args, folder, environment, timeoutSeconds, meanwhile);
}

ProcessResult runReleased(System system, const std::string& folder, Environment environment,
                          int timeoutSeconds, const std::function<void()>& meanwhile) {
    if (system == System::Linux) {
        return runHidden("./start.sh", folder, environment, timeoutSeconds, meanwhile);
    }
    const std::string prefix = winePrefix();
    // No Wine chatter, and no offer to install Mono or Gecko, which vesk does not use.
    environment.insert(environment.end(), {{"WINEPREFIX", prefix.c_str()},
                                           {"WINEDEBUG", "-all"},
                                           {"WINEDLLOVERRIDES", "mscoree,mshtml="}});
    ProcessResult run =
        runProgram(VESK_WINE64, {"vesk.exe"}, folder, environment, timeoutSeconds, meanwhile);
    run.out = withoutCarriageReturns(run.out);
    run.err = withoutCarriageReturns(run.err);
    return run;
}

ProcessResult runRelease(const std::string& show, const std::string& out, int timeoutSeconds) {
    return runProgram(std::string(VESK_SOURCE_DIR) + "/scripts/release.sh", {show, out},
                      VESK_SOURCE_DIR, {{"BUILD_DIR", VESK_BINARY_DIR}}, timeoutSeconds);
}
