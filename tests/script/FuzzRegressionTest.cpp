// Inputs that once crashed the script fuzzer, replayed the way the fuzzer runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "script/ScriptParser.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// Replays the files in the regressions folder through the four parser phases, in the order header,
// resources, objects, script. The host refuses nothing here, so a message for a refused phase has
// to come from the parser.
TEST(FuzzRegression, EveryRefusedPhaseHasPrintedItsDiagnostic) {
    const std::filesystem::path folder =
        std::filesystem::path(VESK_SOURCE_DIR) / "fuzz" / "script" / "regressions";
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Binary mode hands the parser the bytes as stored, with no line-ending conversion on
        // Windows.
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        RecordingHost host;
        ScriptParser parser(host);
        parser.useScriptText(text);
        // A few bytes such as `every @0.001 times 1000000000` can ask for a vast number of event
        // lines; the low limit keeps a replay short.
        parser.setExpansionLimit(20000);
        bool (ScriptParser::*const phases[])() = {
            &ScriptParser::readHeaderBlock, &ScriptParser::readResourcesBlock,
            &ScriptParser::readObjectsBlock, &ScriptParser::readScriptBlock};
        for (auto phase : phases) {
            // Capturing starts afresh for each phase, so an earlier message cannot stand in for
            // one a later refusal left out.
            testing::internal::CaptureStderr();
            const bool result = (parser.*phase)();
            const std::string printed = testing::internal::GetCapturedStderr();
            if (!result) {
                EXPECT_FALSE(printed.empty()) << entry.path();
            }
        }
        ++inputs;
    }
    // An empty folder would skip the loop and pass without checking anything.
    EXPECT_GT(inputs, 0);
}

TEST(FuzzRegression, LoneQuoteLineIsAnEmptyLine) {
    const ScriptRun none = ScriptRun::ofScript("\"");
    EXPECT_EQ(none.errors, (Lines{"Could not find Script block from data/script.txt"}));

    const ScriptRun run = ScriptRun::ofScript("\"\nScript\n\"\n@1 end\n@2 bad\nEnd\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setEndTime(1000)"}));
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(5): Syntax error", "   @2 bad"}));
}

}  // namespace
