/*
 * Turns the command line into RenderOptions and, in a second step, its time texts into
 * milliseconds. parseRenderOptions looks for a help flag, then walks the arguments, storing values
 * through readValueOption and noting each flag in a set; pickMode and checkCombination then judge
 * the options as a whole. readRenderTimes is a separate call because a #bar.beat time needs a
 * tempo that parsing does not have. Failures go through refuse, which prints the reason and
 * returns false; options or times may be partly filled by then.
 */
#include "tools/vesk-render/RenderOptions.h"

#include <cstdio>
#include <cstring>
#include <set>

#include "script/SizeText.h"
#include "script/TimeArgument.h"
#include "tools/vesk-render/Refuse.h"

namespace {

using Mode = RenderOptions::Mode;

// Only digits pass, so a sign, a space or a decimal point is refused, while leading zeros are
// fine: 060 gives 60. value is written only on success.
bool readWholeNumber(const char* flag, const char* text, int32_t low, int32_t high,
                     int32_t& value) {
    int64_t parsed = 0;
    bool ok = text[0] != '\0';
    for (const char* c = text; *c != '\0' && ok; ++c) {
        ok = *c >= '0' && *c <= '9';
        // Stops growing once past high, so a long row of digits cannot overflow: with high 1000,
        // 99999 stops at 9999 and is refused below.
        if (parsed <= high) parsed = parsed * 10 + (*c - '0');
    }
    if (!ok || parsed < low || parsed > high) {
        return refuse(std::string(flag) + " needs a whole number from " + std::to_string(low) +
                      " to " + std::to_string(high) + ", not '" + text + "'");
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

// Refusing an empty value lets the rest of the code read an empty field as an option that was not
// given.
bool keepText(const char* flag, const char* value, std::string& field) {
    if (value[0] == '\0') return refuse(std::string(flag) + " needs a value");
    field = value;
    return true;
}

bool readSize(const char* flag, const char* value, RenderOptions& options) {
    if (SizeText::read(value, options.width, options.height)) return true;
    return refuse(std::string(flag) + " '" + value + "': " + SizeText::kRule);
}

bool readValueOption(const char* flag, const char* value, RenderOptions& options) {
    if (std::strcmp(flag, "--size") == 0) return readSize(flag, value, options);
    if (std::strcmp(flag, "--out") == 0) return keepText(flag, value, options.out);
    if (std::strcmp(flag, "--video") == 0) return keepText(flag, value, options.video);
    if (std::strcmp(flag, "--at") == 0) return keepText(flag, value, options.at);
    if (std::strcmp(flag, "--from") == 0) return keepText(flag, value, options.from);
    if (std::strcmp(flag, "--to") == 0) return keepText(flag, value, options.to);
    if (std::strcmp(flag, "--fps") == 0) {
        return readWholeNumber(flag, value, 1, RenderOptions::kMaxFps, options.fps);
    }
    // What is left is --quality, since the caller asks takesValue first. A flag added there
    // without a branch above would be read as the quality.
    return readWholeNumber(flag, value, 0, RenderOptions::kMaxQuality, options.quality);
}

// Decides whether the parser consumes the next argument, so this list has to match the branches of
// readValueOption.
bool takesValue(const char* flag) {
    for (const char* known :
         {"--out", "--video", "--at", "--from", "--to", "--fps", "--quality", "--size"}) {
        if (std::strcmp(flag, known) == 0) return true;
    }
    return false;
}

// Which of the four outputs was asked for; false when none or two are.
bool pickMode(const RenderOptions& options, bool discard, Mode& mode) {
    const bool video = !options.video.empty();
    const bool still = !options.at.empty();  // its --out names the picture
    // With --at, --out counts as part of the still, so the pair is one output; --out with --video
    // counts as two and is refused.
    const bool frames = !options.out.empty() && !still;
    const int asked = int(video) + int(still) + int(frames) + int(discard);
    if (asked == 0) {
        return refuse("say what to write: --video FILE, --out DIR or --at TIME --out FILE.png");
    }
    if (asked > 1) return refuse("give one of --video, --out, --at and --null");
    // Exactly one of the four is true here, so the order of the tests does not matter.
    mode = video ? Mode::Video : still ? Mode::Still : discard ? Mode::Discard : Mode::Frames;
    return true;
}

// Needs options.mode already set by pickMode. qualityGiven comes separately because the field
// cannot show it: an explicit --quality 65 equals the default.
bool checkCombination(const RenderOptions& options, bool qualityGiven) {
    const bool still = options.mode == Mode::Still;
    if (still && options.out.empty()) return refuse("--at needs --out FILE.png");
    if (still && (!options.from.empty() || !options.to.empty())) {
        return refuse("--at renders one frame; it takes no --from or --to");
    }
    if (options.quick && !still) return refuse("--quick goes with --at");
    if (options.quick && options.wholeCatchUp) {
        return refuse("--quick draws no frames before --at; it takes no --full-catch-up");
    }
    if (qualityGiven && options.mode != Mode::Video) return refuse("--quality goes with --video");
    return true;
}

}  // namespace

bool parseRenderOptions(int argc, char** argv, RenderOptions& options) {
    // A pass of its own, so help wins wherever it stands, even after an unknown option or in the
    // place of a value.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            options.mode = Mode::Help;
            return true;
        }
    }
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        const char* flag = argv[i];
        const bool known = takesValue(flag) || std::strcmp(flag, "--quick") == 0 ||
                           std::strcmp(flag, "--null") == 0 ||
                           std::strcmp(flag, "--full-catch-up") == 0;
        if (!known) {
            return refuse(std::string("unknown option '") + flag + "' (see vesk-render --help)");
        }
        // insert reports false for a flag already in the set, so a repeat is refused rather than
        // replacing the first value.
        if (!seen.insert(flag).second) return refuse(std::string(flag) + " is given twice");
        if (!takesValue(flag)) continue;
        if (i + 1 >= argc) return refuse(std::string(flag) + " needs a value");
        // The increment steps over the value, so it is never looked up as a flag: --out --quick
        // names a folder "--quick" and does not turn quick on.
        if (!readValueOption(flag, argv[++i], options)) return false;
    }
    options.quick = seen.count("--quick") != 0;
    options.wholeCatchUp = seen.count("--full-catch-up") != 0;
    // The && fixes the order: pickMode writes options.mode before checkCombination reads it, and a
    // failed pick prints only its own reason.
    return pickMode(options, seen.count("--null") != 0, options.mode) &&
           checkCombination(options, seen.count("--quality") != 0);
}

// Each row ties a flag to its text and to the fields of times it fills; timeMs is a reference, so
// the reader writes straight into times. --at has no flag to set, as Still mode already implies
// that it was given.
bool readRenderTimes(const RenderOptions& options, float tempo, RenderTimes& times) {
    const TimeArgument reader(tempo);
    std::string reason;
    struct Field {
        const char* flag;
        const std::string& text;
        bool* given;
        uint32_t& timeMs;
    } fields[] = {{"--from", options.from, &times.hasFrom, times.fromMs},
                  {"--to", options.to, &times.hasTo, times.toMs},
                  {"--at", options.at, nullptr, times.atMs}};
    for (Field& field : fields) {
        // An option not given keeps the defaults in times, and its has flag stays false.
        if (field.text.empty()) continue;
        if (!reader.read(field.text, field.timeMs, reason)) {
            return refuse(std::string(field.flag) + ": " + reason);
        }
        if (field.given != nullptr) *field.given = true;
    }
    return true;
}

void printRenderUsage(std::FILE* stream) {
    std::fputs(
        "usage: vesk-render --video FILE [--fps 60] [--from TIME] [--to TIME] [--quality 65]\n"
        "                   [--size WxH]\n"
        "       vesk-render --out DIR [--fps 60] [--from TIME] [--to TIME] [--size WxH]\n"
        "       vesk-render --at TIME --out FILE.png [--fps 60] [--quick] [--size WxH]\n"
        "       vesk-render --null [--fps 60] [--from TIME] [--to TIME] [--size WxH]\n"
        "       vesk-render --help\n",
        stream);
}

// Prints the shared usage lines first, then the details. The limits and defaults in the text (1 to
// 1000, 60, 65) are typed out, so they must be changed along with the constants in RenderOptions.
void printRenderHelp() {
    printRenderUsage(stdout);
    std::fputs(
        "\n"
        "Renders the show in the current folder (data/script.txt) offline, frame by frame,\n"
        "with the engine's own runtime: every run gives the same pictures.\n"
        "\n"
        "  --video FILE  a finished video with the soundtrack, encoded by the ffmpeg program;\n"
        "                the extension picks the format: .mp4 (H.264, AAC), .mkv (H.264,\n"
        "                FLAC) or .webm (VP9, Opus)\n"
        "  --out DIR     numbered PNG frames, DIR/frame-000000.png on, and the ffmpeg line\n"
        "                that joins them; frame numbers count from the show's start\n"
        "  --at TIME     the one frame at TIME as a PNG picture (--out FILE.png), with the\n"
        "                frames before it drawn first, so trails and noise are as in a video\n"
        "  --quick       with --at: draw that frame alone, at once; trails start empty\n"
        "  --full-catch-up\n"
        "                draw the frames before --at or --from whole, not only what they\n"
        "                leave to later frames (buffers, noise): slower, the same pictures\n"
        "  --null        draw and read back every frame but write nothing: the pace the\n"
        "                drawing alone sets\n"
        "  --fps N       frames per second, 1 to 1000 (60)\n"
        "  --from TIME   the first frame (the show's start)\n"
        "  --to TIME     the last frame (the show's end)\n"
        "  --quality N   video quality, 0 (smallest file) to 100 (best) (65); 100 is the\n"
        "                best the format gives in a profile every player decodes: 4:2:0\n"
        "                colour, near but not quite lossless\n"
        "  --size WxH    the frames' size in pixels, such as 1920x1080 (the show's own size);\n"
        "                at another aspect the picture is letterboxed, centred between black\n"
        "                bars, and drawn at that size, not scaled up\n"
        "\n"
        "TIME is @seconds (@12.5), #bar.beat at the script's tempo (#8.2) or milliseconds\n"
        "(12500). Frames lie on one grid from the show's start, frame k at start +\n"
        "k * 1000 / fps ms, and a range draws the frames before it without writing them, so\n"
        "ranges rendered apart are the same frames as a whole render and join exactly. Of\n"
        "those frames only the pipes that fill buffers are drawn, so a late range or still\n"
        "costs little more than the frames it writes.\n",
        stdout);
}
