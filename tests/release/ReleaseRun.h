#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/RunningProgram.h"
#include "tests/support/GlWindow.h"

// Where a run of release.sh finds the release libraries.
enum class ReleaseCache {
    Shared,  // the tests' own cache, where release_archives had them built
    Empty,   // a cache of the run's own holding Debian's sources alone: they are built
    // A cache of the run's own with the sources compiled into vesk alone, and a package
    // in release/sources.txt that Debian's archive does not serve: the libraries' sources
    // cannot be fetched, and only the web release is made (status 3).
    Unfetchable,
};

// One run of scripts/release.sh in the background, in a session and mount namespace of
// its own, with a temporary folder, an out folder and a release cache to look at
// afterwards. The engine's source is changed only inside the namespace, where a copy is
// mounted over it: a newer copy makes a stage build again (and so last long enough to be
// stopped in), a broken one makes it fail.
class ReleaseRun {
public:
    // copies: pairs of (repository file, text appended) mounted over the file. jobs, when
    // not empty, is given to the builds as VESK_RELEASE_JOBS.
    ReleaseRun(const std::string& show,
               const std::vector<std::pair<std::string, std::string>>& copies, ReleaseCache cache,
               const std::string& jobs = "");
    ReleaseRun(const ReleaseRun&) = delete;
    ReleaseRun& operator=(const ReleaseRun&) = delete;

    // Starts the run; the out folder, which it writes into, may be made before. False when
    // the run could not be set up or started.
    bool start();
    std::string err() const { return program ? program->err() : ""; }
    std::string out() const { return program ? program->out() : ""; }
    pid_t pid() const { return program ? program->pid() : -1; }
    // Waits for a line of stderr that starts with text; false when the run ends first.
    bool waitForLine(const std::string& text);
    // Whether stderr holds this line whole.
    bool saidLine(const std::string& line) const;
    // The run's status, -1 when it was killed or outlasted the wait.
    int wait();
    std::string outFolder() const { return dir.file("out"); }
    const std::string& cacheFolder() const { return cache; }
    // What the run left: no out folder, none of its temporary folders (mktemp's tmp.*),
    // no process.
    void expectNothingLeft() const;
    // As expectNothingLeft, for an out folder made before the run: it holds these entries
    // alone, sorted.
    void expectOutFolderHolds(const std::vector<std::string>& entries) const;

private:
    void expectNoTracesOfTheRun() const;
    std::string tmpFolder() const { return dir.file("tmp"); }

    static inline int runs = 0;
    TempDir dir;
    bool ready = true;
    std::string marker;
    std::string cache;
    std::string jobs;
    std::vector<std::string> args;
    std::unique_ptr<RunningProgram> program;
};

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> entriesOf(const std::string& folder);
bool pathExists(const std::string& path);
