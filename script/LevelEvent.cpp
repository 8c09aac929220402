/*
 * Checks a level line and hands it to the host as one span to follow. The level name is looked up
 * first, then the span is measured; the first failure is reported and ends the line before
 * anything is sent. A refusal by the host is reported too.
 */
#include "script/LevelEvent.h"

#include "runtime/MusicBand.h"
#include "runtime/ScriptHost.h"
#include "script/EventReader.h"
#include "script/NumberText.h"
#include "script/ScriptParser.h"
#include "script/TimeConverter.h"

namespace {

std::string levelList() {
    std::string list;
    for (int32_t i = 0; i < kMusicBandCount; ++i) {
        // Three names would read "a, b and c".
        if (i > 0) list += i + 1 == kMusicBandCount ? " and " : ", ";
        list += kMusicBandNames[i];
    }
    return list;
}

}  // namespace

int64_t LevelEvent::spanMs(const TokenList& tokens) const {
    return parser.toMilliseconds(tokens[kUntilIndex]) - parser.toMilliseconds(tokens[0]);
}

bool LevelEvent::run(const TokenList& tokens, int64_t timeMs) {
    MusicBand band = MusicBand::Level;
    if (!findMusicBand(tokens[kLevelIndex], band)) {
        parser.reportError("Unknown level '" + tokens[kLevelIndex] + "'; levels are " +
                           levelList());
        return false;
    }
    // Measured on the times as written, then added to the shifted timeMs: 2000 to 5000 ms run at
    // 12000 ends at 15000.
    const int64_t span = spanMs(tokens);
    if (span <= 0) {
        parser.reportError("Level line ends before its own time");
        return false;
    }
    std::string object, parameter;
    EventReader::splitTarget(tokens[1], object, parameter);
    const bool accepted = parser.host().followLevel(
        object, parameter, TimeConverter::toShowTime(timeMs),
        TimeConverter::toShowTime(timeMs + span), NumberText::readFloat(tokens[kLowIndex]),
        NumberText::readFloat(tokens[kHighIndex]), band);
    if (!accepted) parser.reportError("Script error");
    return accepted;
}
