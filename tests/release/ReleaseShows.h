#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/ProcessRun.h"

// What the release tests share: the test shows, the archives scripts/release.sh made of
// them before the tests (release_maker, the test "release_archives"), and running the
// released programs: Windows' under Wine, Linux's through its start script.

// Two halves of different colours, the show's only layer, for 8 seconds.
constexpr const char* kColoursShow = "colours";
constexpr const char* kColoursTitle = "Release colours";
// A tone of kToneHz as the soundtrack under one layer, for 3 seconds.
constexpr const char* kSoundtrackShow = "soundtrack";
constexpr double kToneHz = 441.0;
// The picture of kColoursShow drawn into a buffer and shown through a shader that reads
// it, mixed with a gradient of its own place and a uniform the script sets, for 8
// seconds: the same picture at every time after the first frame.
constexpr const char* kShadersShow = "shaders";
constexpr const char* kShadersTitle = "Release shaders";

// The colours show's picture, its brightness following the bass of its soundtrack: a
// tone that is loud for a second, then half as loud. The picture appears at 3 seconds,
// once the level has settled, and stays the same until the end at 8 seconds, as bright
// as the level read there.
constexpr const char* kMusicShow = "music";
constexpr const char* kMusicTitle = "Release music";

// The colours show's picture under words in the repository's own font, the second line
// more than ASCII, still for 8 seconds.
constexpr const char* kTextShow = "text";
constexpr const char* kTextTitle = "Release text";

// The colours show's picture as a layer for a second, with two more pictures whose names
// are more than ASCII, one in a folder whose name is too.
constexpr const char* kNamesShow = "names";
constexpr const char* kNonAsciiNames[] = {"data/bild-\u00fc.png", "data/ordner-\u00e9/zwei-\u00e4.png"};

// The systems of the archives; runReleased runs Windows' and Linux's.
enum class System { Windows, Linux, Web };

// For GoogleTest's names of cases by system.
template <typename Info>
std::string systemName(const Info& info) {
    return info.param == System::Windows ? "Windows" : info.param == System::Linux ? "Linux" : "Web";
}

// What release.sh says when this machine's archive does not serve the pinned sources of
// the release libraries; release_maker then leaves a note (writeUnavailable) and every
// release test skips with its reason (releasesUnavailable).
constexpr const char* kSourcesUnavailable = "Debian's source packages could not be fetched";
void writeUnavailable(const std::string& reason);
bool releasesUnavailable(std::string& reason);

// Writes the test shows into folder/colours, folder/soundtrack, folder/shaders,
// folder/text, folder/names and folder/music; false on failure.
bool writeReleaseShows(const std::string& folder);
// Where release_maker puts the show folders, their archives and the bundled show's.
std::string madeShowsFolder();
std::string madeArchivesFolder();
std::string bundledArchivesFolder();
std::string winePrefix();
// The archive of a show made into folder: NAME-windows-x64.zip, NAME-linux-x86_64.tar.gz,
// NAME-web.zip.
std::string archiveOf(const std::string& folder, const std::string& name, System system);
// Unpacks an archive into folder; false when the unpacker fails.
bool unpack(const std::string& archive, const std::string& folder);
// The names an archive holds, sorted, folders with their trailing "/".
std::vector<std::string> archiveEntries(const std::string& archive);

using Environment = std::vector<std::pair<std::string, const char*>>;
// The release cache scripts/release.sh uses: $VESK_RELEASE_CACHE, else the user's.
std::string releaseCache();
// Runs program in folder where the system's SDL libraries and the release cache cannot
// be reached (see kHideLibraries), waiting at most timeoutSeconds.
ProcessResult runHidden(const std::string& program, const std::string& folder,
                        const Environment& environment, int timeoutSeconds = 120,
                        const std::function<void()>& meanwhile = {});
// Runs the released program of an unpacked release folder (vesk.exe under wine64 with the
// tests' prefix, or start.sh), in that folder, waiting at most timeoutSeconds. Windows'
// text mode ends lines with "\r\n"; the results carry plain "\n" as on Linux.
ProcessResult runReleased(System system, const std::string& folder, Environment environment,
                          int timeoutSeconds = 120, const std::function<void()>& meanwhile = {});
// Runs scripts/release.sh SHOW OUT with at most timeoutSeconds.
ProcessResult runRelease(const std::string& show, const std::string& out, int timeoutSeconds);
