#include "check/ShowCheck.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MusicPlayer.h"
#include "check/CheckContext.h"
#include "check/LineRecorder.h"
#include "check/ModelOutOfView.h"
#include "check/OutOfView.h"
#include "check/ScriptText.h"
#include "check/ShowFacts.h"
#include "check/ShowFiles.h"
#include "check/ShowSummary.h"
#include "check/ShowWarnings.h"
#include "check/SoundtrackLength.h"
#include "check/TimelineWarnings.h"
#include "runtime/Demo.h"
#include "check/TextWarnings.h"
#include "runtime/ShowTimes.h"

namespace {

// SDL itself is shut down once the show is gone: its shaders are deleted in the context
// they were compiled in.
void finish(MusicPlayer& music) {
    music.release();
    Mix_CloseAudio();
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The line of the last end line the script sent; 0 when there is none.
int32_t endLine(const ShowLines& lines) {
    int32_t line = 0;
    for (const LineEvent& event : lines.events) {
        if (event.kind == LineEvent::Kind::End) line = event.line;
    }
    return line;
}

// A show that ends before it starts plays no frame; vesk-render refuses it in these words.
bool printTimesError(const Demo& show, const ShowFacts& facts) {
    const std::string problem = ShowTimes::endBeforeStart(show.startTime(), show.endTime());
    if (problem.empty()) return false;
    const int32_t line = endLine(facts.lines);
    const std::string place = line > 0 ? facts.file() + "(" + std::to_string(line) + "): " : "";
    std::fprintf(stderr, "error: %s%s\n", place.c_str(), problem.c_str());
    std::fflush(stderr);
    return true;
}

// The warnings on stderr, then the summary line on stdout. The script is read a second
// time, for the file lines of what the Demo holds, and a third, as text, for what only the
// text shows. False, with no summary, for a show no program can play a frame of.
bool printReport(Demo& show, const CheckContext& context, ShowSummary::Music music,
                 double musicSeconds) {
    const DisplaySettings display = show.displaySettings();
    ShowLines lines;
    LineRecorder::record(show, display, lines);
    ScriptText text;
    std::vector<std::string> warnings;
    if (text.load(show.scriptFile())) warnings = text.warnings(show.beatsPerBar());
    // A text that could not be read again names no lines.
    for (const std::string& name : show.uncalledSubScripts()) {
        lines.subScripts.push_back(ShowLines::Declaration{name, text.blockLine("Sub:" + name)});
    }
    const ShowFacts facts(show, display, lines);
    append(warnings, showWarnings(facts));
    append(warnings, outOfViewWarnings(facts));
    append(warnings, modelOutOfViewWarnings(facts));
    append(warnings, timelineWarnings(facts));
    append(warnings, textWarnings(facts));
    const ShowSummary summary(facts, music, musicSeconds);
    append(warnings, summary.warnings(text.blockLine("Script")));
    if (context.missed()) {
        warnings.push_back(
            "warning: the shaders were read but not compiled: no OpenGL context could be "
            "opened to compile them in");
    }
    for (const std::string& warning : warnings) std::fprintf(stderr, "%s\n", warning.c_str());
    std::fflush(stderr);
    if (printTimesError(show, facts)) return false;
    std::printf("%s\n", summary.line().c_str());
    std::fflush(stdout);
    return true;
}

enum class Report { Warnings, Files, FileKinds };

// Each file once, the first time the show names it, after its kind for FileKinds.
void printFilesOnce(const Demo& show, Report report) {
    std::vector<std::string> printed;
    for (const ShowFile& file : namedFiles(show)) {
        if (std::find(printed.begin(), printed.end(), file.name) != printed.end()) continue;
        printed.push_back(file.name);
        if (report == Report::FileKinds) std::printf("%s ", kindWord(file.kind));
        std::printf("%s\n", file.name.c_str());
    }
    std::fflush(stdout);
}

// Reads the show as the engine does and reports on it; musicOpened tells whether the
// soundtrack the show names (if any) could be opened. False when the engine would stop.
bool readShow(Demo& show, CheckContext& context, MusicPlayer& music, bool& musicOpened) {
    show.setDecodeOnly(true);
    show.setShaderContext(context);
    if (!show.loadScript()) return false;
    SDL_putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
    if (SDL_Init(SDL_INIT_AUDIO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    // The engine's own soundtrack steps, on SDL's silent driver: the same files are refused
    // with the same lines, and no sound card or display is needed.
    musicOpened = music.open(show.musicFile());
    if (!show.prepare()) return false;
    // The engine starts playback whatever happened before, so a show whose music did not
    // open gets the mixer's refusal too; music that opened need not play here. Without a
    // music line no device was opened, and the refusal would only speak of that.
    if (!musicOpened && !show.musicFile().empty()) music.play(0);
    return true;
}

int readAndReportShow(Report report) {
    CheckContext context;  // outlives the show, whose shaders were compiled in it
    Demo show;
    MusicPlayer music;
    bool musicOpened = false;
    const bool playable = readShow(show, context, music, musicOpened);
    ShowSummary::Music soundtrack = ShowSummary::Music::None;
    double musicSeconds = 0.0;
    if (playable && report == Report::Warnings && !show.musicFile().empty()) {
        soundtrack = !musicOpened ? ShowSummary::Music::Unreadable
                     : SoundtrackLength::measure(show.musicFile(), musicSeconds)
                         ? ShowSummary::Music::Measured
                         : ShowSummary::Music::UnknownLength;
    }
    finish(music);
    if (!playable) return 1;
    if (report == Report::Warnings) {
        return printReport(show, context, soundtrack, musicSeconds) ? 0 : 1;
    }
    const bool musicRead = musicOpened || show.musicFile().empty();
    if (!musicRead || !showFilesLoaded(show)) return 1;
    printFilesOnce(show, report);
    return 0;
}

int readAndReport(Report report) {
    const int status = readAndReportShow(report);
    SDL_Quit();
    return status;
}

}  // namespace

int checkShow() {
    return readAndReport(Report::Warnings);
}

int listShowFiles() {
    return readAndReport(Report::Files);
}

int listShowFileKinds() {
    return readAndReport(Report::FileKinds);
}
