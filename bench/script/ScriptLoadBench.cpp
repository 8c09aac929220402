// Loading a generated script must take time linear in its size: a sub-script call looks
// its block up in the line index instead of scanning the file again. Compare the scale-1
// run (20000 event lines, 2000 sub-script calls) with scale 2 (twice of everything).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include "resources/ImageRecord.h"
#include "runtime/DisplaySettings.h"
#include "runtime/MusicBand.h"
#include "runtime/ScriptHost.h"
#include "script/ScriptParser.h"

namespace {

// A host that plays nothing: it counts the event calls the parser makes and accepts them, so the
// time measured is the parser's own and not that of building or drawing a show.
class CountingHost : public ScriptHost {
public:
    void setHeaderValue(HeaderKey, const std::string&) override { ++calls; }
    bool declareImage(const std::string&, const std::string&, int, int) override {
        // The increment comes first, so the result is true from the first call on (1 > 0) and the
        // parser is told that the declaration succeeded.
        return ++calls > 0;
    }
    bool declareBuffer(const std::string&, int, int, int) override { return ++calls > 0; }
    bool declareObject(const std::string&, const std::string&, int, const char**) override {
        return ++calls > 0;
    }
    bool setParameter(const std::string&, const std::string&, uint32_t, float) override {
        return ++calls > 0;
    }
    bool animateParameter(const std::string&, const std::string&, uint32_t, float, uint32_t,
                          float) override {
        return ++calls > 0;
    }
    bool animateCurve(const std::string&, const std::string&, uint32_t, float, uint32_t, float,
                      const RampCurve&) override {
        return ++calls > 0;
    }
    bool followLevel(const std::string&, const std::string&, uint32_t, uint32_t, float, float,
                     MusicBand) override {
        return ++calls > 0;
    }
    // The host stores no values, so a query for the last one is answered with 0 whatever was set
    // before.
    bool lastValue(const std::string&, const std::string&, float& value) override {
        value = 0.0f;
        return ++calls > 0;
    }
    bool setObjectEnabled(const std::string&, uint32_t, bool, int) override { return ++calls > 0; }
    bool setPipeRoute(uint32_t, int, int) override { return ++calls > 0; }
    bool resetObject(const std::string&, uint32_t) override { return ++calls > 0; }
    void setStartTime(uint32_t) override { ++calls; }
    void setEndTime(uint32_t) override { ++calls; }
    // This query and the next return default-made records and leave the count alone.
    ImageRecord findImage(const std::string&) override { return ImageRecord{}; }
    DisplaySettings displaySettings() override { return DisplaySettings{}; }

    int64_t calls = 0;
};

constexpr int kEventLinesPerScale = 20000;
constexpr int kCallsPerScale = 2000;
// 20000 / 10 / 20 gives 100 sub-scripts per scale step; the integer divisions leave no remainder,
// which keeps the sub-scripts' share at exactly a tenth.
constexpr int kLinesPerSubScript = 20;

// Picks one of four line forms by i % 4. For i = 40 the result is "@4.5 obj40.zoom = 40", for i =
// 41 "#1.1 obj41.pos.x = 0 to 1 in #1.0".
std::string eventLine(int i) {
    const std::string n = std::to_string(i % 50);
    switch (i % 4) {
        case 0:
            return "@" + std::to_string(i / 10) + ".5 obj" + n + ".zoom = " + n + "\n";
        case 1:
            return "#" + std::to_string(i / 40) + ".1 obj" + n + ".pos.x = 0 to 1 in #1.0\n";
        case 2:
            return "@" + std::to_string(i / 10) + " enable (2 obj" + n + " obj1) // on\n";
        default:
            // The indent and the empty line that follows put blanks for the reader to skip into
            // the text as well.
            return "  @" + std::to_string(i / 10) + " %0 = \"rand(1,6)\"\n\n";
    }
}

// Sub-scripts hold a tenth of the event lines; the Script block holds the rest and the
// calls, spread evenly among its lines.
std::string generatedScript(int scale) {
    const int subScripts = kEventLinesPerScale / 10 / kLinesPerSubScript * scale;
    const int mainLines = kEventLinesPerScale * scale - subScripts * kLinesPerSubScript;
    const int calls = kCallsPerScale * scale;
    std::string script = "Header\nbpm = 120\nEnd\nScript\n";
    for (int i = 0; i < mainLines; ++i) {
        std::string line = eventLine(i);
        // The fourth form writes to %0, which stands for an argument of a run call, so the Script
        // block gets a plain target instead.
        if (i % 4 == 3) line = "@" + std::to_string(i / 10) + " obj.alpha = 1\n";
        script += line;
        // At scale 1 there are 18000 main lines and 2000 calls, so a call follows every 9th line.
        // Since 9 shares no factor with 100, 200 or 400 sub-scripts, i % subScripts reaches each
        // of them, 20 times at every scale used here.
        if (i % (mainLines / calls) == 0) {
            script += "@" + std::to_string(i / 10) + " run (sub" + std::to_string(i % subScripts) +
                      " obj.alpha)\n";
        }
    }
    script += "End\n";
    // The blocks come after the Script block that calls them and have the same 20 lines, differing
    // only in name.
    for (int s = 0; s < subScripts; ++s) {
        script += "Sub:sub" + std::to_string(s) + "\n";
        for (int i = 0; i < kLinesPerSubScript; ++i) script += eventLine(i);
        script += "End\n";
    }
    return script;
}

// Lines that each repeat 16 times: straight and curved ramps, sets with a rand form
// drawn anew at every repeat, and runs of a small sub-script.
std::string repeatedScript(int lines) {
    std::string script = "Header\nbpm = 120\nEnd\nScript\n";
    for (int i = 0; i < lines; ++i) {
        const std::string at = "@" + std::to_string(i) + " ";
        const std::string target = "obj" + std::to_string(i % 50);
        switch (i % 4) {
            case 0:
                script += at + target + ".zoom = 0 to 1 in #0.1";
                break;
            case 1:
                script += at + target + ".zoom = to 2 in #0.1 using inout.cubic";
                break;
            case 2:
                script += at + target + ".r = \"rand(1,6)\"";
                break;
            default:
                script += at + "run (pulse " + target + ".g)";
                break;
        }
        // Added to whichever form was chosen, so 10,000 lines ask for 160,000 repeats.
        script += " every #0.1 times 16\n";
    }
    return script + "End\nSub:pulse\n@0 %0 = 1 to 0 in #0.0.5 using out.quad\nEnd\n";
}

// Loading must stay linear in the number of repeated lines: compare 10,000 with 20,000.
void loadScriptBench(benchmark::State& state, const std::string& script) {
    char cwd[PATH_MAX];
    const bool hasCwd = getcwd(cwd, sizeof cwd) != nullptr;
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/vesk-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0) {
        state.SkipWithError("no temporary folder");
        return;
    }
    mkdir("data", 0755);
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before the timed loop starts.
    std::ofstream("data/script.txt") << script;
    int64_t calls = 0;
    for (auto _ : state) {
        // A fresh host and parser per pass make it load the script from the beginning and count
        // from zero.
        CountingHost host;
        ScriptParser parser(host);
        if (!parser.readHeaderBlock() || !parser.readScriptBlock()) {
            state.SkipWithError("the generated script did not load");
            // Leaves the loop rather than the function, so the clean-up below still runs.
            break;
        }
        calls = host.calls;
    }
    state.counters["host_calls"] = static_cast<double>(calls);
    state.counters["file_bytes"] = static_cast<double>(script.size());
    // rmdir removes only empty folders, hence the order: the file, then data, then the temporary
    // folder once the process has moved back out of it.
    std::remove("data/script.txt");
    rmdir("data");
    if (hasCwd && chdir(cwd) == 0) rmdir(folder);
}

void BM_LoadGeneratedScript(benchmark::State& state) {
    // The text is built before the call, outside the timed loop, so generating it does not count
    // as loading.
    loadScriptBench(state, generatedScript(static_cast<int>(state.range(0))));
}

void BM_LoadRepeatedLines(benchmark::State& state) {
    loadScriptBench(state, repeatedScript(static_cast<int>(state.range(0))));
}

}  // namespace

// The arguments are scales here, but numbers of lines in the next benchmark.
BENCHMARK(BM_LoadGeneratedScript)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRepeatedLines)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
