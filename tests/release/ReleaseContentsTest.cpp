// What scripts/release.sh puts into the archives, and the shows it refuses.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ShowFolder.h"
#include "tests/release/ReleaseShows.h"
#include "tests/release/UnpackedRelease.h"

namespace {

using Names = std::vector<std::string>;

// The files the bundled show's script names, as vesk-preview --files lists them.
Names folderEntries(const std::string& folder) {
    Names names;
    // The names come in whatever order readdir gives and include "." and "..", so a caller that
    // needs an order or only real files sorts or filters them itself.
    DIR* dir = opendir(folder.c_str());
    // A folder that cannot be opened gives an empty list and no failure here. The tests notice by
    // their own checks: bundledName() comes back empty, or the list of libraries is too short.
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

Names bundledShowFiles() {
    // Run in the repository's root, so the paths printed are relative to it and can be put behind
    // either VESK_SOURCE_DIR or the release's top folder.
    const ProcessResult run =
        runProgram(VESK_PREVIEW, {"--files"}, VESK_SOURCE_DIR, {{"SDL_AUDIODRIVER", "dummy"}});
    // A failed run is recorded but does not stop the caller, which goes on with whatever was
    // printed and has to check the number of names itself.
    EXPECT_EQ(run.status, 0) << run.err;
    Names files;
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) files.push_back(line);
    return files;
}

// Gives the bytes unchanged, and "" for a file that cannot be opened, which a caller cannot tell
// from an empty file.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bundled show's release is named after the repository's folder, whatever the clone
// is called: the one Windows archive in the folder tells.
std::string bundledName() {
    const std::string suffix = "-windows-x64.zip";
    for (const std::string& entry : folderEntries(bundledArchivesFolder())) {
        // The entry must be longer than the suffix, not just as long: that keeps the subtraction
        // below from wrapping round on short entries such as ".." and never yields an empty name.
        // "show-windows-x64.zip" has 20 characters and the suffix 16, so the first 4, "show", are
        // returned.
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return entry.substr(0, entry.size() - suffix.size());
        }
    }
    return "";
}

Names expectedEntries(System system, const Names& showFiles) {
    const std::string top = bundledName() + "/";
    // Folders are entries of their own and end in a slash. The show's files bring "data/" only as
    // part of their names, so the folder is added here, once.
    Names entries = {top, top + "README.txt", top + "data/"};
    const Names program =
        system == System::Windows ? Names{"vesk.exe", "SDL.dll", "SDL_image.dll", "SDL_mixer.dll",
                                          "libwinpthread-1.dll"}
        : system == System::Linux ? Names{"vesk", "start.sh", "lib/", "lib/libSDL-1.2.so.0",
                                          "lib/libSDL_image-1.2.so.0", "lib/libSDL_mixer-1.2.so.0",
                                          "lib/libGLU.so.1"}
                                  : Names{"index.html", "vesk.js", "vesk.wasm"};
    for (const std::string& name : program) entries.push_back(top + name);
    for (const std::string& file : showFiles) entries.push_back(top + file);
    // The caller compares whole vectors, so the order counts as well as the names: this has to be
    // the order archiveEntries() gives.
    std::sort(entries.begin(), entries.end());
    return entries;
}

class BundledReleaseTest : public testing::TestWithParam<System> {};

TEST_P(BundledReleaseTest, HoldsTheProgramItsLibrariesAndEveryFileTheScriptNamesOnly) {
    const Names showFiles = bundledShowFiles();
    // A listing that failed or stopped early would shorten the expected entries too, so the test
    // ends here instead of comparing against too little.
    ASSERT_GT(showFiles.size(), 2u);
    ASSERT_FALSE(bundledName().empty()) << "no release in " << bundledArchivesFolder();
    const std::string archive = archiveOf(bundledArchivesFolder(), bundledName(), GetParam());
    // Equality works both ways: a file the script names but the archive lacks fails, and so does
    // an entry that nobody asked for.
    EXPECT_EQ(archiveEntries(archive), expectedEntries(GetParam(), showFiles));
    TempDir unpacked;
    ASSERT_TRUE(unpack(archive, unpacked.path()));
    for (const std::string& file : showFiles) {
        EXPECT_EQ(fileText(unpacked.file(bundledName() + "/" + file)),
                  fileText(std::string(VESK_SOURCE_DIR) + "/" + file))
            << file;
    }
    // Fonts carry licences: the readme names the one the titles are drawn with.
    EXPECT_NE(fileText(unpacked.file(bundledName() + "/README.txt")).find("data/DejaVuSans.ttf"),
              std::string::npos);
}

// Splits at line feeds and drops one carriage return before each, so a README.txt with Windows
// line ends reads like one without. Empty lines are kept, but a final line end adds none:
// "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// compare() cuts the range to the text's length, so a text shorter than the start is merely
// unequal and nothing is thrown.
bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The names a README.txt lists under "In this folder:", a name a line after two blanks.
Names readmeList(const std::string& readme) {
    Names listed;
    bool inList = false;
    for (const std::string& line : textLines(readme)) {
        if (line == "In this folder:") inList = true;
        // Once the heading has been seen, lines count to the end of the text. The length test
        // comes first because line[2] is read last; a third blank means a deeper indent, such as
        // the four blanks before a font's name, and is passed over.
        if (!inList || line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        // The name ends at the next blank: in "  vesk.exe  player" that is at 10, so 8 characters
        // from 2 on are taken. With no further blank the count is huge and substr stops at the
        // line's end.
        listed.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    std::sort(listed.begin(), listed.end());
    return listed;
}

// The test below takes these away from the archive's entries and counts the other files as the
// program's, so a file added to this show has to be added here too.
const Names kNamesShowFiles = {"data/script.txt", "data/pic.png", kNonAsciiNames[0],
                               kNonAsciiNames[1]};

class ArchiveOfEverySystemTest : public testing::TestWithParam<System> {};

// What README.txt says is in the folder is what the archive holds beside the show's files,
// and its folders hold the show's files.
TEST_P(ArchiveOfEverySystemTest, ReadmeListsWhatTheArchiveHolds) {
    const std::string archive = archiveOf(madeArchivesFolder(), kNamesShow, GetParam());
    TempDir unpacked;
    ASSERT_TRUE(unpack(archive, unpacked.path()));
    const std::string top = std::string(kNamesShow) + "/";
    const Names listed = readmeList(fileText(unpacked.file(top + "README.txt")));
    Names listedFiles;
    Names listedFolders;
    for (const std::string& name : listed) {
        (name.back() == '/' ? listedFolders : listedFiles).push_back(name);
    }
    Names programFiles;
    for (const std::string& entry : archiveEntries(archive)) {
        ASSERT_TRUE(startsWith(entry, top)) << entry;
        const std::string name = entry.substr(top.size());
        const bool showFile =
            std::find(kNamesShowFiles.begin(), kNamesShowFiles.end(), name) != kNamesShowFiles.end();
        // The empty name is the top folder's own entry. README.txt is not a show file and stays
        // in, so it has to list itself.
        if (!name.empty() && name.back() != '/' && !showFile) programFiles.push_back(name);
    }
    // Compared in order: readmeList() sorts its names, and the archive's entries have to come
    // sorted as well.
    EXPECT_EQ(programFiles, listedFiles);
    for (const std::string& file : kNamesShowFiles) {
        // A listed folder keeps its closing slash, so "data/" matches "data/pic.png" but would not
        // match "database/pic.png".
        const bool inListed = std::any_of(listedFolders.begin(), listedFolders.end(),
                                          [&](const std::string& f) { return startsWith(file, f); });
        EXPECT_TRUE(inListed) << file << " is in no folder README.txt lists";
    }
}

// Names are kept byte for byte; in the zips they are UTF-8 with the flag that says so
// (general purpose bit 11), read back by Python's zipfile, which follows the format.
TEST_P(ArchiveOfEverySystemTest, KeepsNamesOfMoreThanAscii) {
    const std::string archive = archiveOf(madeArchivesFolder(), kNamesShow, GetParam());
    Names read;
    if (GetParam() == System::Linux) {
        read = archiveEntries(archive);
    } else {
        // In Python & binds tighter than !=, so the flag test needs no brackets. Plain ASCII names
        // pass without the flag; others without it are printed behind a marker that the last loop
        // looks for. PYTHONIOENCODING keeps the output UTF-8 whatever the locale.
        const ProcessResult run = runProgram(
            "/usr/bin/python3",
            {"-c",
             "import sys, zipfile\n"
             "for entry in zipfile.ZipFile(sys.argv[1]).infolist():\n"
             "    utf8 = entry.flag_bits & 0x800 != 0\n"
             "    if utf8 or entry.filename.isascii(): print(entry.filename)\n"
             "    else: print('no UTF-8 flag: ' + entry.filename)\n",
             archive},
            "/", {{"PYTHONIOENCODING", "utf-8"}});
        ASSERT_EQ(run.status, 0) << run.err;
        read = textLines(run.out);
    }
    for (const char* name : kNonAsciiNames) {
        const std::string entry = std::string(kNamesShow) + "/" + name;
        EXPECT_NE(std::find(read.begin(), read.end(), entry), read.end()) << entry;
    }
    for (const std::string& entry : read) EXPECT_FALSE(startsWith(entry, "no UTF-8 flag")) << entry;
}

// vesk and the libraries beside it name no folder of this machine: the only run path is
// vesk's own $ORIGIN/lib.
TEST(LinuxReleaseTest, DynamicSectionsHoldNoAbsolutePath) {
    UnpackedRelease release(kColoursShow, System::Linux);
    ASSERT_TRUE(release.isUnpacked());
    Names files = {"vesk"};
    for (const std::string& name : folderEntries(release.file("lib"))) {
        if (name != "." && name != "..") files.push_back("lib/" + name);
    }
    // With lib/ missing or empty only vesk would be looked at, and the libraries would pass
    // unseen.
    ASSERT_GT(files.size(), 1u);
    for (const std::string& file : files) {
        const ProcessResult run = runProgram("/usr/bin/readelf", {"-d", release.file(file)}, "/", {});
        ASSERT_EQ(run.status, 0) << file << ": " << run.err;
        Names paths;
        for (const std::string& line : textLines(run.out)) {
            // readelf prints names and run paths in square brackets, as in "(RUNPATH) Library
            // runpath: [$ORIGIN/lib]"; lines without a bracket hold numbers or flags and are
            // skipped.
            const size_t open = line.find('[');
            if (open == std::string::npos) continue;
            const std::string value = line.substr(open + 1, line.rfind(']') - open - 1);
            EXPECT_EQ(value.find('/') == std::string::npos || startsWith(value, "$ORIGIN/"), true)
                << file << ": " << line;
            if (line.find("(RUNPATH)") != std::string::npos || line.find("(RPATH)") != std::string::npos) {
                paths.push_back(value);
            }
        }
        // The exact list also catches what the prefix test above lets through, such as
        // "$ORIGIN/lib:/opt/lib", a second run path, or any run path in a library.
        EXPECT_EQ(paths, file == "vesk" ? Names{"$ORIGIN/lib"} : Names{}) << file;
    }
}

// A font is named in every README.txt as the show reads it, whatever its file is called:
// one named with no font's ending goes in, in the web release too, and is named as well.
TEST(ReleaseFontsTest, EveryReadmeNamesTheShowsFontsWhateverTheirNames) {
    std::string reason;
    if (releasesUnavailable(reason)) GTEST_SKIP() << reason;
    ShowFolder show;
    const std::string font = fileText(std::string(VESK_SOURCE_DIR) + "/data/DejaVuSans.ttf");
    // The same font under two names, so that only the file's name can make a difference.
    ASSERT_TRUE(show.write("data/letters", font));
    ASSERT_TRUE(show.write("data/sans.ttf", font));
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 0, 255)));
    ASSERT_TRUE(show.script(
        "Header\nEnd\nResources\npic = image data/pic.png\nletters = font data/letters\n"
        "sans = font data/sans.ttf\nEnd\nObjects\nback = layer (pic)\n"
        "title = text (letters \"Fonts\")\nsub = text (sans \"named\")\nEnd\n"
        "Script\n@0 enable back\n@0 enable title\n@0 enable sub\n@1 end\nEnd\n"));
    const std::string out = show.file("out");
    const ProcessResult run = runRelease(show.path(), out, 1200);
    ASSERT_EQ(run.status, 0) << run.err;
    // The archives and their top folder are called after the last part of the show folder's path.
    const std::string name = show.path().substr(show.path().rfind('/') + 1);
    for (const System system : {System::Windows, System::Linux, System::Web}) {
        SCOPED_TRACE(archiveOf(out, name, system));
        TempDir unpacked;
        ASSERT_TRUE(unpack(archiveOf(out, name, system), unpacked.path()));
        EXPECT_EQ(fileText(unpacked.file(name + "/data/letters")), font);
        const Names lines = textLines(fileText(unpacked.file(name + "/README.txt")));
        // Matches a whole line, four blanks and the path, so a name that is only mentioned within
        // a sentence does not count.
        const auto names = [&](const std::string& file) {
            return std::find(lines.begin(), lines.end(), "    " + file) != lines.end();
        };
        EXPECT_TRUE(names("data/letters"));
        EXPECT_TRUE(names("data/sans.ttf"));
        EXPECT_FALSE(names("data/pic.png"));
    }
}

struct RefusedShow {
    const char* name;
    const char* resources;  // the Resources block's lines besides the layer's picture
    const char* objects;    // the Objects block's lines besides the layer
    const char* events;     // the Script block's lines besides the layer's
    const char* line;       // the start of the diagnostic line the release must print
};

class RefusedReleaseTest : public testing::TestWithParam<RefusedShow> {};

TEST_P(RefusedReleaseTest, PrintsTheDiagnosticAndWritesNothing) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    // Written for every case, though only one names it: there the file exists, and it is its
    // content that gets refused.
    ASSERT_TRUE(show.write("data/model.3ds", "not a model\n"));
    // The case's parts are pasted between whole lines, so each must be empty or end in a line
    // feed; otherwise the next "End" or event would join its last line.
    ASSERT_TRUE(show.script(std::string("Header\nEnd\nResources\npic = image data/pic.png\n") +
                            GetParam().resources + "End\nObjects\nback = layer (pic)\n" +
                            GetParam().objects + "End\nScript\n@0 enable back\n" +
                            GetParam().events + "@2 end\nEnd\n"));
    const std::string out = show.file("out");
    const ProcessResult run = runRelease(show.path(), out, 600);
    EXPECT_EQ(run.status, 1);
    bool printed = false;
    for (const std::string& line : engineLines(run.err)) {
        // rfind from position 0 can only match at the line's start, and one such line among the
        // others is enough.
        printed = printed || line.rfind(GetParam().line, 0) == 0;
    }
    EXPECT_TRUE(printed) << run.err;
    struct stat written;
    // The test never creates this folder, so stat() must fail: a refused show may not leave even
    // an empty one behind.
    EXPECT_NE(stat(out.c_str(), &written), 0) << "the release wrote " << out;
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
const RefusedShow kRefusedShows[] = {
    {"MissingPicture", "gone = image data/gone.png\n", "", "",
     "Unable to load an image: Couldn't open data/gone.png"},
    {"ModelThatIsNoModel", "", "thing = 3ds (data/model.3ds)\n", "",
     "data/model.3ds could not be opened"},
    {"ScriptError", "", "", "@1 wobble back\n", "data/script.txt("},
    {"MissingFont", "sans = font data/gone.ttf\n", "", "",
     "Unable to load a font: data/gone.ttf: could not open it"},
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(AllSystems, BundledReleaseTest,
                         testing::Values(System::Windows, System::Linux, System::Web),
                         systemName<testing::TestParamInfo<System>>);
INSTANTIATE_TEST_SUITE_P(AllSystems, ArchiveOfEverySystemTest,
                         testing::Values(System::Windows, System::Linux, System::Web),
                         systemName<testing::TestParamInfo<System>>);
INSTANTIATE_TEST_SUITE_P(Shows, RefusedReleaseTest, testing::ValuesIn(kRefusedShows),
                         [](const testing::TestParamInfo<RefusedShow>& info) {
                             return std::string(info.param.name);
                         });
