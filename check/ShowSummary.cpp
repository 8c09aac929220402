/*
 * Words the one-line summary of a show and the warnings about its end. Both write times through
 * timeText, which adds bar and beat when the show has a tempo to count by. The state and length of
 * the music come from the caller, and the length is read only when the state is Measured. The
 * facts are held by reference and have to outlive the summary.
 */
#include "check/ShowSummary.h"

#include <cmath>
#include <cstdio>

#include "check/ShowFacts.h"
#include "runtime/Demo.h"

namespace {

// A show may end up to this long after its soundtrack: the last note's ring.
const uint32_t kEndSlackMs = 1000;

std::string plural(size_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// "2.5" for 2.5, "2" for 2.0: a beat with at most three decimals.
std::string beatText(double beat) {
    char text[32];
    // Three decimals are printed first, so the stripping of zeros stops at the point: "10.000"
    // becomes "10." and then "10", not "1".
    std::snprintf(text, sizeof text, "%.3f", beat);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

}  // namespace

ShowSummary::ShowSummary(const ShowFacts& facts, Music music, double musicSeconds)
    : facts(facts), music(music), musicSeconds(musicSeconds) {}

// The time in seconds and, with a tempo to count by, as "#bar.beat".
std::string ShowSummary::timeText(uint32_t timeMs) const {
    const std::string seconds = secondsText(timeMs);
    const double tempo = facts.show.tempo();
    const int32_t beatsPerBar = facts.show.beatsPerBar();
    // Written as a negation so that a tempo that is not a number is turned away too; the second
    // test keeps the division by beatsPerBar sound.
    if (!(tempo > 0.0) || beatsPerBar <= 0) return seconds;
    // Rounded to a thousandth of a beat first, so 71999.99 ms is not bar 35, beat 3.999.
    const double beats =
        std::round(static_cast<double>(timeMs) * tempo / 60000.0 * 1000.0) / 1000.0;
    // Bars and beats both count from 0. At tempo 120 with 4 beats to a bar, 5250 ms is 10.5 beats:
    // bar 2, with 2.5 beats left over, shown as "#2.2.5".
    const double bars = std::floor(beats / beatsPerBar);
    return seconds + " (#" + std::to_string(static_cast<int64_t>(bars)) + "." +
           beatText(beats - bars * beatsPerBar) + ")";
}

std::string ShowSummary::musicText() const {
    switch (music) {
        case Music::None:
            return "no soundtrack";
        case Music::Unreadable:
            return "soundtrack not readable";
        case Music::UnknownLength:
            return "soundtrack of unknown length";
        case Music::Measured:
            break;
    }
    char text[48];
    std::snprintf(text, sizeof text, "soundtrack %.1f s", musicSeconds);
    return text;
}

std::string ShowSummary::line() const {
    const Demo& show = facts.show;
    size_t pictures = 0;
    for (const ShowInventory::Image& image : show.inventory().images) {
        if (image.loaded) ++pictures;
    }
    // An end time of 0 stands for a show without an end, here as in warnings.
    const std::string end = show.endTime() == 0 ? "no end" : timeText(show.endTime());
    return "show: " + timeText(show.startTime()) + " to " + end + ", " + musicText() + ", " +
           plural(pictures, "picture") + ", " +
           plural(static_cast<size_t>(show.objectCount()), "object") + ", " +
           plural(facts.lines.events.size(), "event");
}

std::vector<std::string> ShowSummary::warnings(int32_t scriptLine) const {
    std::vector<std::string> found;
    const uint32_t endMs = facts.show.endTime();
    if (endMs == 0) {
        found.push_back(warningAt(facts.file(), scriptLine,
                                  "the show has no end line: it plays until Escape is pressed "
                                  "or the window is closed"));
        return found;
    }
    // Without a measured length there is nothing to hold the end against.
    if (music != Music::Measured) return found;
    const double musicMs = musicSeconds * 1000.0;
    // After a soundtrack of 72 s an end at 73000 ms still passes, and one at 73001 ms is warned
    // about.
    if (endMs <= musicMs + kEndSlackMs) return found;
    int32_t endLine = 0;
    for (const LineEvent& event : facts.lines.events) {
        // The last End event in the list wins; with none the line stays 0 and the warning names no
        // place.
        if (event.kind == LineEvent::Kind::End) endLine = event.line;
    }
    char music[32];
    std::snprintf(music, sizeof music, "%.3f s", musicSeconds);
    found.push_back(warningAt(facts.file(), endLine,
                              "the show ends at " + timeText(endMs) +
                                  ", more than a second "
                                  "after its soundtrack (" +
                                  music + "): the last part is silent"));
    return found;
}
