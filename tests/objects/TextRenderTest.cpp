// Text objects drawn by the real vesk-render: where the ink lies for each alignment and
// output size, how show, size, leading, rotate, the colours and the output size change
// it, text drawn into a buffer, letters beyond ASCII, the mistakes a script can make, and
// renders split into ranges that equal the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"

namespace {

const std::string kFont = VESK_SOURCE_DIR "/data/DejaVuSans.ttf";
constexpr int kInk = 40;  // a channel above this is ink on the black background

struct Ink {
    int left = -1;  // columns and rows of the first and last inked pixel, -1 for none
    int right = -1;
    int top = -1;
    int bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

int level(const RgbPicture& picture, int x, int y) {
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return std::max({p[0], p[1], p[2]});
}

Ink inkOf(const RgbPicture& picture) {
    Ink ink;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (level(picture, x, y) <= kInk) continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

// Runs of inked columns: letters that do not touch count one each.
int inkedRuns(const RgbPicture& picture) {
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < picture.width; ++x) {
        bool inked = false;
        for (int y = 0; y < picture.height && !inked; ++y) inked = level(picture, x, y) > kInk;
        if (inked && !inRun) ++runs;
        inRun = inked;
    }
    return runs;
}

// Pixels the letters' edges cover in part.
int partlyInked(const RgbPicture& picture) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int value = level(picture, x, y);
            if (value > 24 && value < 231) ++count;
        }
    }
    return count;
}

// The bands of inked rows, top to bottom.
std::vector<Ink> inkedBands(const RgbPicture& picture) {
    std::vector<Ink> bands;
    bool inBand = false;
    for (int y = 0; y < picture.height; ++y) {
        bool inked = false;
        for (int x = 0; x < picture.width && !inked; ++x) inked = level(picture, x, y) > kInk;
        if (inked && !inBand) bands.push_back(Ink{0, picture.width - 1, y, y});
        if (inked) bands.back().bottom = y;
        inBand = inked;
    }
    return bands;
}

// The most pixels one row holds in part across the middle half of the ink's height: a
// straight upright edge rasterised at the size drawn covers one pixel in part, an edge
// drawn larger than it was rasterised several.
int partlyInkedInARow(const RgbPicture& picture) {
    const Ink ink = inkOf(picture);
    int most = 0;
    for (int y = ink.top + ink.height() / 4; y <= ink.bottom - ink.height() / 4; ++y) {
        int count = 0;
        for (int x = 0; x < picture.width; ++x) {
            const int value = level(picture, x, y);
            if (value > 24 && value < 231) ++count;
        }
        most = std::max(most, count);
    }
    return most;
}

class TextShow {
public:
    // objects: Objects lines; events: Script lines after start and before the end at 1 s;
    // resources: Resources lines after the font's.
    TextShow(const std::string& objects, const std::string& events,
             const std::string& resources = "") {
        EXPECT_TRUE(show.write("data/sans.ttf", fileBytes(kFont)));
        EXPECT_TRUE(
            show.script("Header\n  title = \"Text\"\nEnd\nResources\n"
                        "  sans = font data/sans.ttf\n" +
                        resources + "End\nObjects\n" + objects + "End\nScript\n  @0 start\n" +
                        events + "  @1 end\nEnd\n"));
    }

    ProcessResult render(std::vector<std::string> args) const {
        return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    }

    RgbPicture still(const std::string& time, const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> args = {"--at", time, "--quick", "--out", "still.png"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProcessResult run = render(args);
        EXPECT_EQ(run.status, 0) << run.err;
        RgbPicture picture;
        EXPECT_TRUE(readRgbPng(show.file("still.png"), picture));
        return picture;
    }

    ShowFolder show;
};

struct Output {
    const char* name;
    std::vector<std::string> size;  // vesk-render's arguments
    int viewWidth;                  // pixels: the 4:3 show between black bars at 16:9
};
const Output kOutputs[] = {{"800x600", {}, 800}, {"1920x1080", {"--size", "1920x1080"}, 1440}};

// Spacing between the letters counts in the ink's width; blanks before or after the ink
// move nothing, wherever the spacing puts them.
struct Words {
    const char* words;
    const char* spacing;
};
const Words kCentred[] = {
    {"Vesk Engine", "0"}, {"  Vesk", "10"}, {"Vesk   ", "10"}, {" Vesk Engine ", "3"}};

std::string wordsShown(const Words& words) {
    return std::string("'") + words.words + "' at spacing " + words.spacing;
}

TEST(TextRenderTest, ACentredWordsInkIsCentredOnEveryOutput) {
    for (const Words& words : kCentred) {
        const TextShow text("  word = text (sans \"" + std::string(words.words) + "\")\n",
                            std::string("  @0 enable (word)\n  @0 word.size = 25\n") +
                                "  @0 word.spacing = " + words.spacing + "\n");
        for (const Output& output : kOutputs) {
            const RgbPicture picture = text.still("@0.5", output.size);
            const Ink ink = inkOf(picture);
            const std::string where = wordsShown(words) + " at " + output.name;
            ASSERT_GE(ink.left, 0) << where;
            EXPECT_NEAR(ink.left, picture.width - 1 - ink.right, 2) << where;
            EXPECT_GT(ink.width(), picture.height / 2) << where;
        }
    }
}

TEST(TextRenderTest, AlignPutsTheInksLeftOrRightEdgeAtPos) {
    struct Case {
        const char* align;
        bool leftEdge;
        Words words;
        const Output& output;
    };
    const Words plain = {"Vesk", "0"};
    const Case cases[] = {
        {"0", true, plain, kOutputs[0]},
        {"2", false, plain, kOutputs[0]},
        {"0", true, plain, kOutputs[1]},
        {"2", false, plain, kOutputs[1]},
        {"0", true, {"  Vesk", "10"}, kOutputs[0]},
        {"2", false, {"  Vesk", "10"}, kOutputs[0]},
        {"0", true, {"Vesk   ", "10"}, kOutputs[0]},
        {"2", false, {"Vesk   ", "10"}, kOutputs[0]},
    };
    for (const Case& c : cases) {
        const TextShow text(
            "  word = text (sans \"" + std::string(c.words.words) + "\")\n",
            "  @0 enable (word)\n  @0 word.pos.x = -20\n  @0 word.align = " + std::string(c.align) +
                "\n  @0 word.spacing = " + c.words.spacing + "\n");
        const RgbPicture picture = text.still("@0.5", c.output.size);
        const Ink ink = inkOf(picture);
        const int anchor = picture.width / 2 - 20 * c.output.viewWidth / 200;  // pos.x = -20
        const std::string where =
            "align " + std::string(c.align) + ", " + wordsShown(c.words) + " at " + c.output.name;
        EXPECT_NEAR(c.leftEdge ? ink.left : ink.right + 1, anchor, 1) << where;
        EXPECT_GT(ink.width(), 40) << where;
    }
}

TEST(TextRenderTest, ARampedShowDrawsThatManyLetters) {
    const TextShow text("  word = text (sans \"IIIIII\")\n",
                        "  @0 enable (word)\n  @0 word.spacing = 8\n"
                        "  @0 word.show = 0 to 6 in @0.6\n");
    struct Moment {
        const char* time;
        int letters;
    };
    for (const Moment& m : {Moment{"150", 1}, Moment{"350", 3}, Moment{"550", 5}}) {
        EXPECT_EQ(inkedRuns(text.still(m.time)), m.letters) << "at " << m.time << " ms";
    }
}

TEST(TextRenderTest, DoubleTheSizeDoublesTheInksHeight) {
    const TextShow text("  word = text (sans \"HEH\")\n",
                        "  @0 enable (word)\n  @0 word.size = 15\n  @0.5 word.size = 30\n");
    const Ink small = inkOf(text.still("@0.25"));
    const Ink large = inkOf(text.still("@0.75"));
    EXPECT_NEAR(large.height(), 2 * small.height(), 2);
    EXPECT_NEAR(large.width(), 2 * small.width(), 3);
}

// At twice the pixels the letters are rasterised anew: the same shape at twice the scale
// with edges as narrow as before, where a small raster drawn larger would blur them.
TEST(TextRenderTest, TwiceTheOutputDrawsTheSameShapeTwiceAsLargeAndSharp) {
    const TextShow text("  word = text (sans \"Sharp\\nedges\")\n",
                        "  @0 enable (word)\n  @0 word.size = 20\n");
    const RgbPicture small = text.still("@0.5");
    const RgbPicture large = text.still("@0.5", {"--size", "1600x1200"});
    const Ink smallInk = inkOf(small);
    const Ink largeInk = inkOf(large);
    EXPECT_NEAR(largeInk.width(), 2 * smallInk.width(), 3);
    EXPECT_NEAR(largeInk.height(), 2 * smallInk.height(), 3);
    EXPECT_NEAR(largeInk.left, 2 * smallInk.left, 3);
    EXPECT_NEAR(largeInk.top, 2 * smallInk.top, 3);
    // Edges grow with the outline's length, twice; blurred edges would grow four times.
    const int smallEdges = partlyInked(small);
    const int largeEdges = partlyInked(large);
    EXPECT_GT(smallEdges, 50);
    EXPECT_LT(largeEdges, smallEdges * 5 / 2) << smallEdges << " then " << largeEdges;
}

TEST(TextRenderTest, LeadingMovesTheLinesApartByItsUnits) {
    struct Case {
        const char* leading;
        int pixels;  // 4 pixels per view unit at 800x600
    };
    const int lineHeight = 20 * 4;  // size 20; DejaVu Sans has no line gap of its own
    int middle = -1;                // twice the row between the lines, at leading 0
    for (const Case& c : {Case{"0", 0}, Case{"12", 48}, Case{"-6", -24}}) {
        const TextShow text(
            "  lines = text (sans \"H\\nH\")\n",
            "  @0 enable (lines)\n  @0 lines.leading = " + std::string(c.leading) + "\n");
        const std::vector<Ink> bands = inkedBands(text.still("@0.5"));
        ASSERT_EQ(bands.size(), 2u) << "leading " << c.leading;
        EXPECT_NEAR(bands[1].top - bands[0].top, lineHeight + c.pixels, 1)
            << "leading " << c.leading;
        // pos.y stays the middle of the block: each line moves half the leading.
        if (middle < 0) middle = bands[0].bottom + bands[1].top;
        EXPECT_NEAR(bands[0].bottom + bands[1].top, middle, 1) << "leading " << c.leading;
        EXPECT_NEAR(middle, 600, 4) << "the lines are about the view's centre";
    }
}

// A buffer pipe of 512 pixels shown at one pixel per pixel: its letters are as high in
// the buffer's pixels as the size says there (512 / 150 pixels per view unit up, 512 / 200
// across, where the window has 4), and as sharp as letters drawn in the window.
TEST(TextRenderTest, TextInABufferIsRasterisedForTheBuffersPixels) {
    const std::string words = "  word = text (sans \"IIII\")\n";
    const std::string look = "  @0 word.size = 30\n  @0 word.spacing = 6\n";
    const TextShow direct(words, "  @0 enable (word)\n" + look);
    // Shown by a layer of zoom 64 and zoom.y 16: 128 view units, 512 pixels, each way.
    const TextShow buffer(words + "  grab = layer (buf)\n  screen = layer (buf)\n",
                          "  @0 pipe 1 = buffer 512\n  @0 enable (1 word grab)\n"
                          "  @0 enable (screen)\n  @0 grab.renderToBuffer = 1\n"
                          "  @0 screen.zoom = 64\n  @0 screen.zoom.y = 16\n" +
                              look,
                          "  buf = buffer (512 -nearest)\n");
    const RgbPicture buffered = buffer.still("@0.5");
    const RgbPicture window = direct.still("@0.5");
    const Ink inBuffer = inkOf(buffered);
    const Ink inWindow = inkOf(window);
    ASSERT_GE(inBuffer.left, 0);
    EXPECT_NEAR(inBuffer.height(), inWindow.height() * 512.0 / 600.0, 1.5);
    EXPECT_NEAR(inBuffer.width(), inWindow.width() * 512.0 / 800.0, 2.5);
    EXPECT_NEAR(inBuffer.left + inBuffer.right, 800 - 1, 2) << "centred in the buffer";
    EXPECT_LE(partlyInkedInARow(window), 8) << "four letters, two upright edges each";
    EXPECT_LE(partlyInkedInARow(buffered), 8);
}

// A left-aligned word at the view's centre, turned about its start: counter-clockwise, so
// at 90 degrees it reads upwards from the centre, at 180 leftwards, at -90 downwards.
TEST(TextRenderTest, RotateTurnsTheTextCounterClockwiseAboutPos) {
    struct Turn {
        const char* degrees;
        int (*start)(const Ink&);  // the ink's edge at pos
        int at;                    // where that edge lies: 400 across, 300 down
        bool upright;              // reads up or down
    };
    const Turn turns[] = {
        {"0", [](const Ink& ink) { return ink.left; }, 400, false},
        {"90", [](const Ink& ink) { return ink.bottom + 1; }, 300, true},
        {"180", [](const Ink& ink) { return ink.right + 1; }, 400, false},
        {"-90", [](const Ink& ink) { return ink.top; }, 300, true},
    };
    Ink unturned;
    for (const Turn& turn : turns) {
        const TextShow text("  word = text (sans \"Vesk\")\n",
                            "  @0 enable (word)\n  @0 word.align = 0\n  @0 word.rotate = " +
                                std::string(turn.degrees) + "\n");
        const Ink ink = inkOf(text.still("@0.5"));
        if (unturned.left < 0) unturned = ink;
        ASSERT_GE(ink.left, 0) << turn.degrees << " degrees";
        EXPECT_NEAR(turn.start(ink), turn.at, 2) << turn.degrees << " degrees";
        EXPECT_NEAR(turn.upright ? ink.height() : ink.width(), unturned.width(), 2)
            << turn.degrees << " degrees";
        EXPECT_NEAR(turn.upright ? ink.width() : ink.height(), unturned.height(), 2)
            << turn.degrees << " degrees";
    }
}

// The colour, alpha and blending of a white word on black, read back from its brightest
// pixel (a letter's inside, wholly covered) and from its edges: alpha blending keeps the
// outline's soft edge, opaque text keeps just the pixels a letter covers at least half.
TEST(TextRenderTest, ColourAlphaAndBlendingTintTheInk) {
    struct Look {
        const char* name;
        const char* events;
        int rgb[3];
        bool hardEdges;
    };
    const Look looks[] = {
        {"white", "", {255, 255, 255}, false},
        {"colour",
         "  @0 word.r = 1\n  @0 word.g = 0.5\n  @0 word.b = 0.25\n  @0 word.brightness = 0.8\n",
         {204, 102, 51},
         false},
        {"alpha", "  @0 word.alpha = 0.5\n", {128, 128, 128}, false},
        {"opaque", "  @0 word.blending = 0\n", {255, 255, 255}, true},
    };
    int halfCovered = 0;  // pixels of the white word at least half lit
    for (const Look& look : looks) {
        const TextShow text("  word = text (sans \"Vesk\")\n",
                            "  @0 enable (word)\n  @0 word.size = 30\n" + std::string(look.events));
        const RgbPicture picture = text.still("@0.5");
        size_t brightest = 0;
        int lit = 0;
        for (size_t i = 0; i < picture.rgb.size(); i += 3) {
            const auto sum = [&picture](size_t at) {
                return picture.rgb[at] + picture.rgb[at + 1] + picture.rgb[at + 2];
            };
            if (sum(i) > sum(brightest)) brightest = i;
            if (picture.rgb[i] >= 128) ++lit;
        }
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_NEAR(picture.rgb[brightest + channel], look.rgb[channel], 2)
                << look.name << ", channel " << channel;
        }
        if (halfCovered == 0) halfCovered = lit;
        if (look.hardEdges) {
            EXPECT_EQ(partlyInked(picture), 0) << look.name;
            EXPECT_NEAR(lit, halfCovered, halfCovered / 50) << look.name;
        } else {
            EXPECT_GT(partlyInked(picture), 100) << look.name;
        }
    }
}

// Each letter alone, its ink compared with the missing-letter box's.
TEST(TextRenderTest, LettersBeyondAsciiDrawTheirOwnInk) {
    const TextShow text(
        "  e = text (sans \"é\")\n  ss = text (sans \"ß\")\n"
        "  l = text (sans \"ł\")\n  none = text (sans \"ᚠ\")\n",
        "  @0 enable (none)\n  @0.2 disable (none)\n  @0.2 enable (e)\n"
        "  @0.4 disable (e)\n  @0.4 enable (ss)\n  @0.6 disable (ss)\n"
        "  @0.6 enable (l)\n");
    const RgbPicture box = text.still("100");
    ASSERT_GE(inkOf(box).left, 0) << "the missing letter draws the font's box";
    for (const char* time : {"300", "500", "700"}) {
        const RgbPicture letter = text.still(time);
        EXPECT_GE(inkOf(letter).left, 0) << "at " << time << " ms";
        EXPECT_NE(letter.rgb, box.rgb) << "at " << time << " ms";
    }
}

// Each mistake is named with its line, and the show still plays and draws the rest.
TEST(TextRenderTest, MistakesAreNamedAtTheirLinesAndTheShowGoesOn) {
    ShowFolder show;
    ASSERT_TRUE(show.write("data/sans.ttf", fileBytes(kFont)));
    ASSERT_TRUE(show.write("data/notes.ttf", "these are notes, not a font"));
    ASSERT_TRUE(
        show.script("Header\n  title = \"Mistakes\"\nEnd\n"
                    "Resources\n"
                    "  sans = font data/sans.ttf\n"
                    "  gone = font data/gone.ttf\n"
                    "  notes = font data/notes.ttf\n"
                    "End\n"
                    "Objects\n"
                    "  a = text (gone \"Hello\")\n"
                    "  b = text (serif \"Hello\")\n"
                    "  c = text (sans \"\")\n"
                    "  shown = text (sans \"Hello\")\n"
                    "End\n"
                    "Script\n"
                    "  @0 start\n"
                    "  @0 enable (a b c shown)\n"
                    "  @0 shown.align = 3\n"
                    "  @1 end\n"
                    "End\n"));
    const ProcessResult run = runProgram(VESK_RENDER, {"--at", "@0.5", "--quick", "--out", "s.png"},
                                         show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> expected = {
        "Unable to load a font: data/gone.ttf: could not open it",
        "   at data/script.txt(6): gone = font data/gone.ttf",
        "Unable to load a font: data/notes.ttf: it is not a TrueType or OpenType font",
        "   at data/script.txt(7): notes = font data/notes.ttf",
        "Font 'gone' not declared in Resources block",
        "   at data/script.txt(10): a = text (gone \"Hello\")",
        "Font 'serif' not declared in Resources block",
        "   at data/script.txt(11): b = text (serif \"Hello\")",
        "Empty text: write the words after the font, in quotes",
        "   at data/script.txt(12): c = text (sans \"\")",
        "Text align must be 0 (left), 1 (centre) or 2 (right), not 3",
        "   at data/script.txt(18): @0 shown.align = 3"};
    std::vector<std::string> lines = engineLines(run.err);
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.rfind("vesk-render", 0) == 0; }),
        lines.end());
    EXPECT_EQ(lines, expected) << run.err;
    RgbPicture picture;
    ASSERT_TRUE(readRgbPng(show.file("s.png"), picture));
    const Ink ink = inkOf(picture);
    EXPECT_GE(ink.left, 0) << "the text after the mistakes is drawn";
    EXPECT_NEAR(ink.right + 1, picture.width / 2, 1) << "align 3 draws as 2: the ink ends at pos";
}

// Show, scroll and the wave change every frame; every way of rendering a frame gives it
// byte for byte.
TEST(TextRenderTest, StillsAndRangesEqualTheWholeRender) {
    const TextShow text(
        "  scroller = text (sans \"A scroller that waves along\")\n"
        "  typed = text (sans \"typed, letter by letter\")\n",
        "  @0 enable (scroller typed)\n  @0 scroller.wave = 6\n"
        "  @0 scroller.wave.speed = 1.5\n  @0 scroller.align = 0\n"
        "  @0 scroller.scroll = -100 to 200 in @1\n  @0 typed.pos.y = -40\n"
        "  @0 typed.show = 0 to 24 in @1\n");
    const ProcessResult whole = text.render({"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const ProcessResult before = text.render({"--out", "parts", "--fps", "20", "--to", "@0.47"});
    ASSERT_EQ(before.status, 0) << before.err;
    const ProcessResult after = text.render({"--out", "parts", "--fps", "20", "--from", "@0.47"});
    ASSERT_EQ(after.status, 0) << after.err;
    const std::set<std::string> frames = folderListing(text.show.file("whole"));
    ASSERT_EQ(frames.size(), 21u);
    EXPECT_TRUE(folderListing(text.show.file("parts")) == frames);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(text.show.file("whole/" + name)) ==
                    fileBytes(text.show.file("parts/" + name)))
            << name;
    }
    for (const char* mode : {"--quick", "--full-catch-up"}) {
        const ProcessResult still =
            text.render({"--at", "700", "--fps", "20", mode, "--out", "s.png"});
        ASSERT_EQ(still.status, 0) << still.err;
        EXPECT_TRUE(fileBytes(text.show.file("s.png")) ==
                    fileBytes(text.show.file("whole/frame-000014.png")))
            << mode;
    }
    // The frames differ: the text does move.
    EXPECT_FALSE(fileBytes(text.show.file("whole/frame-000013.png")) ==
                 fileBytes(text.show.file("whole/frame-000014.png")));
}

}  // namespace
