/*
 * Checks, without opening a window, which script operations a Demo accepts, what it prints when it
 * refuses one, and which display settings and show times it works out. A refusal is read in two
 * ways: as the false the operation returns and as the exact text it leaves on stderr. The fixture
 * starts with two declared layers, and the table tests that need a Demo build another for each
 * row, so that keys, header values or a started clock cannot carry over. The timing tests move a
 * clock by hand; start() ties its reading to the show's start time, so the clock is set before
 * start() and moved on before each isFinished().
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Demo.h"
#include "runtime/HeaderKey.h"

namespace {

// The host's operations without a window: declarations, lookups, messages and results.
class DemoHostTest : public testing::Test {
protected:
    // googletest builds a new fixture for every test, so keys set in one test cannot put another
    // test's keys out of time order.
    void SetUp() override {
        declare("back", "layer");
        declare("front", "layer");
    }

    void declare(const char* name, const char* type) { demo.declareObject(name, type, 0, nullptr); }

    // Runs one operation with stderr captured; returns its result and the text.
    static bool captured(const std::function<bool()>& operation, std::string& text) {
        // googletest allows only one stderr capture at a time, so the operation passed in must not
        // start its own. The text is replaced on each call, not added to, which lets a test use
        // one string throughout.
        testing::internal::CaptureStderr();
        const bool result = operation();
        text = testing::internal::GetCapturedStderr();
        return result;
    }

    Demo demo;
};

// One row of the refusal table. The operation takes its Demo as an argument because the rows are
// built before the Demo they run on. The message is the whole expected stderr text, line ends
// included, and an empty one means that nothing may be printed.
struct HostCase {
    const char* what;
    std::function<bool(Demo&)> operation;
    bool result;
    const char* message;
};

// Pins both the accepted and the refused forms of each operation. Names are matched by case:
// "Zoom" and "Back" are refused although "zoom" and "back" exist. Pipes run from 0 to 4, so the
// rows try 4 and 5 at the upper edge and -1 at the lower.
TEST_F(DemoHostTest, RefusesWithExactlyOneLineEach) {
    const HostCase cases[] = {
        {"key on a declared parameter",
         [](Demo& d) { return d.setParameter("back", "zoom", 100, 50.0f); }, true, ""},
        {"ramp on a declared parameter",
         [](Demo& d) { return d.animateParameter("back", "r", 0, 0.0f, 1000, 1.0f); }, true, ""},
        {"undeclared object", [](Demo& d) { return d.setParameter("ghost", "zoom", 0, 1.0f); },
         false, "Undeclared object: ghost\n"},
        {"ramp on an undeclared object",
         [](Demo& d) { return d.animateParameter("ghost", "zoom", 0, 1.0f, 10, 2.0f); }, false,
         "Undeclared object: ghost\n"},
        // The one refusal with a second line: the hint naming the parameter meant.
        {"parameter name in another case",
         [](Demo& d) { return d.setParameter("back", "Zoom", 0, 1.0f); }, false,
         "Undeclared parameter 'Zoom' for object back\n"
         "   did you mean `back.zoom`? it is the nearest parameter of back\n"},
        {"ramp on an undeclared parameter",
         [](Demo& d) { return d.animateParameter("back", "size", 0, 1.0f, 10, 2.0f); }, false,
         "Undeclared parameter 'size' for object back\n"},
        {"object name in another case",
         [](Demo& d) { return d.setObjectEnabled("Back", 0, true, 0); }, false,
         "Undeclared object: Back\n"},
        {"pipe 5 is tested before the object",
         [](Demo& d) { return d.setObjectEnabled("ghost", 0, true, 5); }, false,
         "Pipe id out of bounds\n"},
        {"pipe -1", [](Demo& d) { return d.setObjectEnabled("back", 0, true, -1); }, false,
         "Pipe id out of bounds\n"},
        {"enable in pipe 4", [](Demo& d) { return d.setObjectEnabled("back", 0, true, 4); }, true,
         ""},
        {"route of pipe 5", [](Demo& d) { return d.setPipeRoute(0, 5, 0); }, false,
         "Pipe id out of bounds\n"},
        {"route of pipe -1", [](Demo& d) { return d.setPipeRoute(0, -1, 0); }, false,
         "Pipe id out of bounds\n"},
        {"route to a buffer", [](Demo& d) { return d.setPipeRoute(0, 4, -1); }, true, ""},
        {"reset of an undeclared object", [](Demo& d) { return d.resetObject("ghost", 0); }, false,
         "Undeclared object: ghost\n"},
        {"reset", [](Demo& d) { return d.resetObject("front", 500); }, true, ""},
    };
    for (const HostCase& c : cases) {
        // A Demo for each row keeps the rows independent of their order: a key left at 100 ms by
        // one row would make a key at 0 on the same track fail for its time instead of for the
        // reason under test.
        Demo fresh;
        fresh.declareObject("back", "layer", 0, nullptr);
        fresh.declareObject("front", "layer", 0, nullptr);
        std::string text;
        // The operation runs in a statement of its own, before the next one reads the text it
        // captured.
        EXPECT_EQ(captured([&] { return c.operation(fresh); }, text), c.result) << c.what;
        EXPECT_EQ(text, c.message) << c.what;
    }
}

TEST_F(DemoHostTest, KeysGoInTimeOrderPerTrack) {
    std::string text;
    EXPECT_TRUE(demo.setParameter("back", "zoom", 800, 1.0f));
    // A second key at the same time is accepted; only an earlier one is out of order.
    EXPECT_TRUE(demo.setParameter("back", "zoom", 800, 2.0f));
    EXPECT_FALSE(captured([&] { return demo.setParameter("back", "zoom", 500, 3.0f); }, text));
    // No script line is being read, so the key before it is named by its time alone.
    EXPECT_EQ(text, "Script is not in time order\n   it is at 500 ms, before the key at 800 ms\n");
    // Another parameter, object, pipe or route has its own order.
    EXPECT_TRUE(demo.setParameter("back", "alpha", 100, 1.0f));
    EXPECT_TRUE(demo.setParameter("front", "zoom", 100, 1.0f));
    EXPECT_TRUE(demo.setObjectEnabled("back", 900, true, 1));
    // The order is kept for each object and pipe together: 100 ms is refused in pipe 1, which has
    // a key at 900, but accepted just below in pipe 2.
    EXPECT_FALSE(captured([&] { return demo.setObjectEnabled("back", 100, false, 1); }, text));
    EXPECT_EQ(text, "Script is not in time order\n   it is at 100 ms, before the key at 900 ms\n");
    EXPECT_TRUE(demo.setObjectEnabled("back", 100, true, 2));
    EXPECT_TRUE(demo.setPipeRoute(900, 3, 256));
    EXPECT_FALSE(captured([&] { return demo.setPipeRoute(100, 3, 0); }, text));
    EXPECT_EQ(text, "Script is not in time order\n   it is at 100 ms, before the key at 900 ms\n");
    // Ramps share the track of single keys, so one starting at 10 ms is refused too. The message
    // still names 800 ms, not 500, which shows that the key refused earlier left no trace.
    EXPECT_FALSE(
        captured([&] { return demo.animateParameter("back", "zoom", 10, 0, 20, 1); }, text));
    EXPECT_EQ(text, "Script is not in time order\n   it is at 10 ms, before the key at 800 ms\n");
}

TEST_F(DemoHostTest, ResetStopsAtTheFirstParameterThatRefuses) {
    // "alpha" (index 9) already has a key at 2000; a reset at 1000 keys the nine
    // parameters before it, then stops.
    ASSERT_TRUE(demo.setParameter("back", "alpha", 2000, 0.5f));
    std::string text;
    // A reset is not undone when it fails: the keys written before the refusal stay. The two
    // checks below find where it stopped by trying a key at 999 ms, which fails on a track already
    // keyed at 1000 and succeeds on one that was not reached.
    EXPECT_FALSE(captured([&] { return demo.resetObject("back", 1000); }, text));
    EXPECT_EQ(text,
              "Script is not in time order\n   it is at 1000 ms, before the key at 2000 ms\n");
    EXPECT_FALSE(captured([&] { return demo.setParameter("back", "brightness", 999, 1); }, text))
        << "brightness was keyed at 1000 by the reset";
    EXPECT_TRUE(demo.setParameter("back", "blending", 999, 1.0f)) << "blending was not";
}

// A refused declaration and a repeated name both come between good objects here, so a mix-up
// between objects and their tracks would show in the operations on "after" and "back" at the end.
TEST_F(DemoHostTest, RefusedAndDuplicateObjectsKeepEveryOtherObjectsTracks) {
    std::string text;
    testing::internal::CaptureStderr();
    declare("odd", "Camera");
    declare("back", "layer");  // a second "back": registered, unreachable by name
    declare("after", "layer");
    text = testing::internal::GetCapturedStderr();
    // The capture spans all three declarations, so this also shows that the second "back" and
    // "after" print nothing.
    EXPECT_EQ(text,
              "External plugins are not supported in this version (script tried to load "
              "Camera as odd)\n"
              "   did you mean `camera`? object types are lower case\n");
    EXPECT_FALSE(captured([&] { return demo.setObjectEnabled("odd", 0, true, 0); }, text));
    EXPECT_EQ(text, "Undeclared object: odd\n");
    EXPECT_TRUE(demo.setObjectEnabled("after", 0, true, 0));
    EXPECT_TRUE(demo.setParameter("after", "zoom", 0, 10.0f));
    EXPECT_TRUE(demo.setParameter("back", "zoom", 0, 10.0f));
}

TEST_F(DemoHostTest, DisplaySettingsComeFromTheHeader) {
    DisplaySettings settings = demo.displaySettings();
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.depth, 24);
    EXPECT_EQ(settings.bufferSize, 512);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_STREQ(settings.title, "");
    // The title is set twice to show that the later value replaces the earlier one. Fullscreen is
    // turned on even by the text "no", so the value is not read as a yes or no.
    demo.setHeaderValue(HeaderKey::Title, "First light");
    demo.setHeaderValue(HeaderKey::Fullscreen, "no");
    demo.setHeaderValue(HeaderKey::Music, "data/music.ogg");
    demo.setHeaderValue(HeaderKey::Title, "Second light");
    // The settings are fetched again because the earlier copy does not follow later header
    // changes.
    settings = demo.displaySettings();
    EXPECT_TRUE(settings.fullscreen);
    EXPECT_STREQ(settings.title, "Second light");
    EXPECT_EQ(demo.musicFile(), "data/music.ogg");
}

// The show's size decides the window, the default buffer edge (the largest power of two
// not above the smaller side) and, through the services, the objects' aspect.
TEST_F(DemoHostTest, TheHeaderSizeDecidesTheDisplayAndTheDefaultBuffer) {
    struct SizeCase {
        const char* size;
        int32_t width;
        int32_t height;
        int32_t bufferSize;
        float cameraAspect;
    };
    // For 1280x720 the smaller side is 720, which gives 512; for 640x480 it is 480, which gives
    // 256. The 8192x8192 row expects 4096 although 8192 is itself a power of two, so it pins an
    // upper limit on the edge.
    const SizeCase cases[] = {
        {"800x600", 800, 600, 512, 4.0f / 3.0f},      {"1280x720", 1280, 720, 512, 1280.0f / 720.0f},
        {"1920x1080", 1920, 1080, 1024, 16.0f / 9.0f}, {"640x480", 640, 480, 256, 4.0f / 3.0f},
        {"720x1280", 720, 1280, 512, 0.5625f},        {"1x1", 1, 1, 1, 1.0f},
        {"8192x8192", 8192, 8192, 4096, 1.0f},
    };
    for (const SizeCase& c : cases) {
        Demo show;
        show.setHeaderValue(HeaderKey::Size, c.size);
        const DisplaySettings settings = show.displaySettings();
        EXPECT_EQ(settings.width, c.width) << c.size;
        EXPECT_EQ(settings.height, c.height) << c.size;
        EXPECT_EQ(settings.windowWidth, c.width) << c.size;
        EXPECT_EQ(settings.windowHeight, c.height) << c.size;
        EXPECT_FALSE(settings.isLetterboxed()) << c.size;
        EXPECT_EQ(settings.bufferSize, c.bufferSize) << c.size;
        show.declareObject("cam", "camera", 0, nullptr);
        const ParameterList camera = show.parametersOf(0);
        // Stops the test if the list has another length, before index 10 is read from it.
        ASSERT_EQ(camera.count, 13);
        EXPECT_STREQ(camera.names[10], "aspect");
        // Exact float equality works here because 800/600 and 4/3 are the same ratio and round to
        // the same float.
        EXPECT_EQ(camera.values[10], c.cameraAspect) << c.size;
    }
}

// Full screen and renders at another size put the same show into a larger window: as
// large as fits with the show's aspect, centred, at the window's own resolution.
TEST(DisplayFitTest, APictureFitsAnyWindowWithItsAspectCentred) {
    struct FitCase {
        int32_t showW, showH, windowW, windowH;
        int32_t width, height, left, bottom;
    };
    // The smaller of the two scales decides. For 800x600 in 1920x1080 they are 2.4 and 1.8, so the
    // picture is 1440x1080 and the 480 columns left over are split into 240 on each side. An odd
    // remainder rounds down: 480 rows less 1 leave 479, so bottom is 239.
    const FitCase cases[] = {
        {800, 600, 1920, 1080, 1440, 1080, 240, 0},   // 4:3 on 16:9: bars left and right
        {1920, 1080, 1024, 768, 1024, 576, 0, 96},    // 16:9 on 4:3: bars above and below
        {1280, 720, 1920, 1080, 1920, 1080, 0, 0},    // the same aspect fills the screen
        {800, 600, 800, 600, 800, 600, 0, 0},         // a window of the show's own size
        {800, 600, 1440, 1080, 1440, 1080, 0, 0},
        {1366, 768, 1920, 1080, 1920, 1079, 0, 0},    // 1079.47 rounds down to 1079 rows
        {1000, 1, 640, 480, 640, 1, 0, 239},          // never thinner than a pixel
        {1, 1000, 640, 480, 1, 480, 319, 0},
    };
    for (const FitCase& c : cases) {
        DisplaySettings show;
        show.width = c.showW;
        show.height = c.showH;
        show.windowWidth = c.showW;
        show.windowHeight = c.showH;
        // Differs from the 512 that an 800x600 show gets by default, so a fit that worked the edge
        // out again would be noticed.
        show.bufferSize = 256;
        const DisplaySettings fitted = show.fitIn(c.windowW, c.windowH);
        const std::string name = std::to_string(c.showW) + "x" + std::to_string(c.showH) + " in " +
                                 std::to_string(c.windowW) + "x" + std::to_string(c.windowH);
        EXPECT_EQ(fitted.width, c.width) << name;
        EXPECT_EQ(fitted.height, c.height) << name;
        EXPECT_EQ(fitted.left, c.left) << name;
        EXPECT_EQ(fitted.bottom, c.bottom) << name;
        EXPECT_EQ(fitted.windowWidth, c.windowW) << name;
        EXPECT_EQ(fitted.windowHeight, c.windowH) << name;
        EXPECT_EQ(fitted.bufferSize, 256) << name;  // buffers belong to the show
    }
}

TEST_F(DemoHostTest, ShowTimeStartsAtTheStartTimeAndEndsAfterTheEndTime) {
    ManualClock clock;
    demo.setClock(clock);
    demo.setStartTime(9000);
    demo.setStartTime(5000);  // the later call wins
    demo.setEndTime(6000);
    clock.set(1000);
    demo.start();  // show time 5000 at clock 1000, so 6000 at clock 2000
    EXPECT_EQ(demo.startTime(), 5000u);
    clock.set(2000);
    EXPECT_FALSE(demo.isFinished());
    // The end time itself still belongs to the show: 6000 is not finished, 6001 is.
    clock.set(2001);
    EXPECT_TRUE(demo.isFinished());
}

// The end is decided on show time (clock reading minus the tick of show time 0), so it
// does not depend on where SDL's 32-bit clock stood when the show started.
TEST_F(DemoHostTest, TheEndIsDecidedOnShowTime) {
    // The clock value is the raw reading, not show time; the expected result depends on both the
    // start time and the reading at start().
    struct Reading {
        uint32_t clockMs;
        bool finished;
    };
    struct EndCase {
        const char* what;
        uint32_t startTimeMs, endTimeMs, clockAtStartMs;
        std::vector<Reading> readings;
    };
    // In the wrapping row the clock starts 256 ms before it returns to 0, so show time 1000 falls
    // at reading 744 and the show is over at 745. In the last row show time is the reading plus
    // 69990, so 1010 gives 71000, the last moment that still counts.
    const EndCase cases[] = {
        {"start past the end, early start-up", 5000, 3000, 1000, {{1000, true}}},
        {"start past the end, late start-up", 5000, 3000, 9000, {{9000, true}}},
        {"start equal to the end", 3000, 3000, 400, {{400, false}, {401, true}}},
        {"clock about to wrap",
         0,
         1000,
         0xFFFFFF00u,
         {{0xFFFFFF00u, false}, {0xFFFFFFFFu, false}, {744, false}, {745, true}}},
        {"start time reaching past the clock's zero",
         70000,
         71000,
         10,
         {{10, false}, {1010, false}, {1011, true}}},
    };
    for (const EndCase& c : cases) {
        Demo show;
        ManualClock clock;
        show.setClock(clock);
        show.setStartTime(c.startTimeMs);
        show.setEndTime(c.endTimeMs);
        clock.set(c.clockAtStartMs);
        show.start();
        // The readings of a row are taken in order on one running show, without another start().
        for (const Reading& reading : c.readings) {
            clock.set(reading.clockMs);
            EXPECT_EQ(show.isFinished(), reading.finished) << c.what << " at " << reading.clockMs;
        }
    }
}

TEST_F(DemoHostTest, AShowWithoutEndTimeNeverFinishes) {
    ManualClock clock;
    demo.setClock(clock);
    demo.setStartTime(70000);  // starts "before" clock 0: unsigned wrap must not matter
    demo.start();
    // The last reading wraps round to show time 69999, just below the start time, and even that
    // must not count as an end.
    for (uint32_t now : {0u, 1u, 100000u, 0xFFFFFFFFu}) {
        clock.set(now);
        EXPECT_FALSE(demo.isFinished()) << now;
    }
}

TEST_F(DemoHostTest, ImagesAreLookedUpInTheStore) {
    std::string text;
    testing::internal::CaptureStderr();
    // A failed lookup still returns a record, with texture 0 and width 0, so the printed line is
    // what tells the script's author about the missing name.
    const ImageRecord record = demo.findImage("nothing");
    text = testing::internal::GetCapturedStderr();
    EXPECT_EQ(record.texture, 0u);
    EXPECT_EQ(record.width, 0);
    EXPECT_EQ(text, "Image 'nothing' not declared in Resources block\n");
}

}  // namespace
