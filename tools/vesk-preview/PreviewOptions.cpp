/*
 * Turns the command line into a PreviewOptions and prints the usage text. parsePreviewOptions goes
 * through the words once, setting flags and leaving the value of --at to readAt, and checks for
 * conflicting options only after the last word. Each error goes through refuse, which prints the
 * reason and gives the false that the caller returns.
 */
#include "tools/vesk-preview/PreviewOptions.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The reason is passed as an argument rather than as the format, so a % in a mistyped option
// prints as it stands.
bool refuse(const std::string& reason) {
    std::fprintf(stderr, "vesk-preview: %s\n", reason.c_str());
    return false;
}

// Takes the word after --at and moves i onto it, so the caller's loop doesn't read the time as an
// option: with --at at index 1, i becomes 2 and the loop goes on at 3. The text is stored
// unparsed, since a time in bars and beats depends on the tempo of a show not yet read.
bool readAt(int argc, char** argv, int& i, PreviewOptions& options) {
    const char* const kNeedsTime = "--at needs a time (@seconds, #bar.beat or ms)";
    if (options.atGiven) return refuse("--at is given twice");
    // An empty value is refused like a missing one, because an empty atText stands for no time
    // given.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return refuse(kNeedsTime);
    options.atText = argv[++i];
    options.atGiven = true;
    return true;
}

}  // namespace

// Sets only what the words ask for and resets nothing, so options should come in with its
// defaults. After a false return it may be partly filled.
bool parsePreviewOptions(int argc, char** argv, PreviewOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
            // The loop goes on after --help, so an unknown word later on the line is still
            // refused.
            options.help = true;
        } else if (std::strcmp(word, "--check") == 0) {
            options.check = true;
        } else if (std::strcmp(word, "--files") == 0) {
            options.files = true;
        } else if (std::strcmp(word, "--file-kinds") == 0) {
            options.fileKinds = true;
        } else if (std::strcmp(word, "--at") == 0) {
            if (!readAt(argc, argv, i, options)) return false;
        } else {
            return refuse(std::string("unknown option '") + word + "' (see vesk-preview --help)");
        }
    }
    // --check, --files and --file-kinds read the whole show and play none of it.
    if (options.atGiven && !options.help && (options.check || options.files || options.fileKinds)) {
        // When several of these flags are set, the message names just the first in this order.
        const char* reading = options.check   ? "--check"
                              : options.files ? "--files"
                                              : "--file-kinds";
        return refuse(std::string(reading) +
                      " reads the show without playing it; --at goes with playing it");
    }
    return true;
}

void printPreviewUsage() {
    // fputs does no formatting, so the % in the text is written singly; with printf it would have
    // to be doubled.
    std::fputs(
        "usage: vesk-preview [--at TIME]\n"
        "       vesk-preview --check | --files | --file-kinds\n"
        "Plays the show in the current folder (data/script.txt) with its soundtrack, in a\n"
        "window, and reads it again whenever the script or a file it names is saved. A\n"
        "broken edit prints its diagnostics and the last good show plays on. The window has\n"
        "the show's size, or, where the screen is smaller, the largest size with the show's\n"
        "aspect that fits, and the title then gives the scale (52%).\n"
        "\n"
        "  --at TIME   start at TIME: @12.5 (seconds), #8.2 (bar 8, beat 2 at the show's\n"
        "              tempo) or 12500 (milliseconds), from the show's start time to its\n"
        "              end time; else at the show's start time\n"
        "  --check     read the whole show as vesk would, print its diagnostics and\n"
        "              warnings, and exit 0 when vesk would play it (after a summary\n"
        "              line on stdout), 1 when it would not; needs no display\n"
        "  --files     read the show as --check does, then list the files it names, one\n"
        "              a line; exit 1 with no list when vesk would not play it or any\n"
        "              picture, model or the music could not be read\n"
        "  --file-kinds as --files, each line the file's kind (script, music, picture,\n"
        "              font, model or shader), a blank and its name\n"
        "  --help      this text\n"
        "\n"
        "Keys:\n"
        "  Space                pause / play\n"
        "  Left, Right          one beat back / forward (a second without a tempo)\n"
        "  Up, Down             one bar back / forward (also Page Up, Page Down)\n"
        "  Home                 the show's start time\n"
        "  [  ]                 loop start / loop end at the current time\n"
        "  Backspace            clear the loop\n"
        "  R                    read the show again now\n"
        "  H                    show / hide the time line, and the music's levels under it\n"
        "  T                    draw the trails up to now: the frame vesk-render --at draws\n"
        "  Escape, Q            quit\n",
        stdout);
}
