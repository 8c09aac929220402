/*
 * Runs release.sh under unshare and setsid and checks afterwards that it cleaned up. The
 * constructor prepares everything on disk and builds the argument list, gathering failures in
 * ready; start() reports them and launches the program. The marker it composes goes into the run's
 * environment, and the expect methods later search /proc for it, so they belong after wait(): a
 * run still going would count as left over. Until start() has made the program, waiting gives
 * false or -1.
 */
#include "tests/release/ReleaseRun.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

#include "tests/app/RenderedFiles.h"
#include "tests/release/ReleaseShows.h"

namespace {

// Mounts each "copy source" pair of arguments before "--" over its source, then runs the
// rest.
const char* const kMountCopies =
    "while [ \"$1\" != -- ]; do\n"
    "  mount --bind \"$1\" \"$2\" || exit 97\n"
    "  shift 2\n"
    "done\n"
    "shift\n"
    "exec \"$@\"\n";

// Children inherit the environment, so this variable also finds processes that have left the run's
// session or lost their parent.
const char* const kMarker = "VESK_RELEASE_TEST_RUN";

// The command lines of the live processes whose environment holds the run's marker.
std::vector<std::string> processesMarked(const std::string& marker) {
    std::vector<std::string> found;
    const std::string wanted = std::string(kMarker) + "=" + marker;
    for (const std::string& pid : entriesOf("/proc")) {
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string environment = fileBytes("/proc/" + pid + "/environ");
        bool marked = false;
        // The environment is a row of NUL-ended entries. Comparing a whole entry keeps the marker
        // "4120-1" from matching "4120-10".
        for (size_t at = 0; at < environment.size() && !marked;) {
            const size_t end = environment.find('\0', at);
            marked = environment.compare(at, end - at, wanted) == 0;
            at = end == std::string::npos ? environment.size() : end + 1;
        }
        // The command name in parentheses may itself hold spaces or parentheses, so the last ") "
        // is sought. In "812 (sh) S 1" it is at 7, and the state letter at 9. Zombies (Z) have
        // ended and only await their parent.
        const std::string stat = fileBytes("/proc/" + pid + "/stat");
        const size_t state = stat.rfind(") ");
        if (marked && state != std::string::npos && stat[state + 2] != 'Z') {
            found.push_back(fileBytes("/proc/" + pid + "/cmdline"));
        }
    }
    return found;
}

// A copy of a source file of the repository with text appended, dated a day ahead: newer
// than any object, also one a run made while this one waited for the build folders, so
// that the run builds from it.
bool writeCopy(const std::string& source, const std::string& copy, const std::string& extra) {
    {
        // The block closes the stream before the dates are set: a write flushed later would bring
        // the file's time back to the present.
        std::ofstream out(copy, std::ios::binary);
        out << fileBytes(std::string(VESK_SOURCE_DIR) + "/" + source) << extra;
        if (!out) return false;
    }
    const timespec ahead = {time(nullptr) + 24 * 60 * 60, 0};
    const timespec times[2] = {ahead, ahead};
    return utimensat(AT_FDCWD, copy.c_str(), times, 0) == 0;
}

const char* const kAbsentPin = "\nvesk-release-test-absent=1.0-1\n";

// A cache of the run's own: empty but for Debian's sources, which are not fetched again,
// or, where they cannot be fetched, for those of the packages vesk itself compiles in.
bool makeOwnCache(const std::string& cache, ReleaseCache kind) {
    if (mkdir(cache.c_str(), 0755) != 0) return false;
    const std::string shared = releaseCache() + "/src";
    const std::string sources = cache + "/src";
    // Here the whole source folder is one link to the shared one; the other kind gets a real
    // folder, with links to the matching entries alone, and fails when there are none.
    if (kind == ReleaseCache::Empty) return symlink(shared.c_str(), sources.c_str()) == 0;
    if (mkdir(sources.c_str(), 0755) != 0) return false;
    const std::string kissfft = "kissfft-";
    bool linked = false;
    for (const std::string& name : entriesOf(shared)) {
        if (name.compare(0, kissfft.size(), kissfft) != 0) continue;
        linked = symlink((shared + "/" + name).c_str(), (sources + "/" + name).c_str()) == 0;
    }
    return linked;
}

}  // namespace

// lstat does not follow links, so a link to nothing counts as existing.
bool pathExists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// A folder that cannot be opened gives the same empty list as an empty one.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

ReleaseRun::ReleaseRun(const std::string& show,
                       const std::vector<std::pair<std::string, std::string>>& copies,
                       ReleaseCache cacheKind, const std::string& jobs)
    : jobs(jobs) {
    // Only the temporary folder is made here: the out folder must stay absent for
    // expectNothingLeft to tell whether the run wrote it.
    mkdir(tmpFolder().c_str(), 0755);
    args = {"/usr/bin/unshare", "--mount"};
    // Mounting needs root's rights; any other user gets them inside a user namespace.
    if (geteuid() != 0) args.push_back("--map-root-user");
    // The last "sh" becomes $0 of the script, so that the first copy is $1.
    args.insert(args.end(), {"/bin/sh", "-c", kMountCopies, "sh"});
    std::vector<std::pair<std::string, std::string>> mounted = copies;
    if (cacheKind == ReleaseCache::Unfetchable)
        mounted.push_back({"release/sources.txt", kAbsentPin});
    for (size_t i = 0; i < mounted.size(); ++i) {
        const std::string copy = dir.file("copy" + std::to_string(i));
        ready = ready && writeCopy(mounted[i].first, copy, mounted[i].second);
        args.insert(args.end(), {copy, std::string(VESK_SOURCE_DIR) + "/" + mounted[i].first});
    }
    args.insert(args.end(),
                {"--", std::string(VESK_SOURCE_DIR) + "/scripts/release.sh", show, outFolder()});
    // The process id separates test programs running side by side, the counter the runs within
    // one: "4120-1", then "4120-2".
    marker = std::to_string(getpid()) + "-" + std::to_string(++runs);
    cache = cacheKind == ReleaseCache::Shared ? releaseCache() : dir.file("cache");
    if (cacheKind != ReleaseCache::Shared) ready = ready && makeOwnCache(cache, cacheKind);
}

bool ReleaseRun::start() {
    const std::string tmp = tmpFolder();
    std::vector<std::pair<std::string, const char*>> environment = {
        {"BUILD_DIR", VESK_BINARY_DIR},
        {"TMPDIR", tmp.c_str()},
        {"VESK_RELEASE_CACHE", cache.c_str()},
        {kMarker, marker.c_str()}};
    if (!jobs.empty()) environment.push_back({"VESK_RELEASE_JOBS", jobs.c_str()});
    // setsid: the run leads a process group of its own, as a command in a terminal does.
    program =
        std::make_unique<RunningProgram>("/usr/bin/setsid", args, VESK_SOURCE_DIR, environment);
    return ready && program->isStarted();
}

bool ReleaseRun::saidLine(const std::string& line) const {
    // The newline put in front lets the first line match too; a last line not yet ended by a
    // newline does not.
    return ("\n" + err()).find("\n" + line + "\n") != std::string::npos;
}

bool ReleaseRun::waitForLine(const std::string& text) {
    const auto hasLine = [&] { return ("\n" + err()).find("\n" + text) != std::string::npos; };
    // The wait also stops when the program ends, so the text is looked for once more: it may have
    // come just before the end.
    return program && waitUntil([&] { return hasLine() || program->hasEnded(); }, 1200) &&
           hasLine();
}

int ReleaseRun::wait() {
    return program ? program->wait(1200) : -1;
}

void ReleaseRun::expectNothingLeft() const {
    EXPECT_FALSE(pathExists(outFolder())) << "the release wrote " << outFolder();
    expectNoTracesOfTheRun();
}

void ReleaseRun::expectOutFolderHolds(const std::vector<std::string>& entries) const {
    EXPECT_EQ(entriesOf(outFolder()), entries);
    expectNoTracesOfTheRun();
}

void ReleaseRun::expectNoTracesOfTheRun() const {
    for (const std::string& name : entriesOf(tmpFolder())) {
        // rfind from position 0 can match only at the start, so this tests for a prefix; other
        // names are let pass.
        EXPECT_NE(name.rfind("tmp.", 0), 0u) << "left in the temporary folder: " << name;
    }
    for (const std::string& process : processesMarked(marker)) {
        ADD_FAILURE() << "still running: " << process;
    }
}
