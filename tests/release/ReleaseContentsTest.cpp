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

namespace {

using Names = std::vector<std::string>;

// The files the bundled show's script names, as vesk-preview --files lists them.
Names folderEntries(const std::string& folder) {
    Names names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return names;
}

Names bundledShowFiles() {
    const ProcessResult run =
        runProgram(VESK_PREVIEW, {"--files"}, VESK_SOURCE_DIR, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(run.status, 0) << run.err;
    Names files;
    std::istringstream in(run.out);
    std::string line;
    while (std::getline(in, line)) files.push_back(line);
    return files;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bundled show's release is named after the repository's folder, whatever the clone
// is called: the one Windows archive in the folder tells.
std::string bundledName() {
    const std::string suffix = "-windows-x64.zip";
    for (const std::string& entry : folderEntries(bundledArchivesFolder())) {
        if (entry.size() > suffix.size() &&
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return entry.substr(0, entry.size() - suffix.size());
        }
    }
    return "";
}

Names expectedEntries(System system, const Names& showFiles) {
    const std::string top = bundledName() + "/";
    Names entries = {top, top + "README.txt", top + "data/"};
    const Names program = system == System::Windows ? Names{"vesk.exe", "SDL.dll", "SDL_image.dll",
                                                            "SDL_mixer.dll", "libwinpthread-1.dll"}
                                                    : Names{"vesk",
                                                            "start.sh",
                                                            "lib/",
                                                            "lib/libSDL-1.2.so.0",
                                                            "lib/libSDL_image-1.2.so.0",
                                                            "lib/libSDL_mixer-1.2.so.0",
                                                            "lib/libGLU.so.1"};
    for (const std::string& name : program) entries.push_back(top + name);
    for (const std::string& file : showFiles) entries.push_back(top + file);
    std::sort(entries.begin(), entries.end());
    return entries;
}

class BundledReleaseTest : public testing::TestWithParam<System> {};

TEST_P(BundledReleaseTest, HoldsTheProgramItsLibrariesAndEveryFileTheScriptNamesOnly) {
    const Names showFiles = bundledShowFiles();
    ASSERT_GT(showFiles.size(), 2u);
    ASSERT_FALSE(bundledName().empty()) << "no release in " << bundledArchivesFolder();
    const std::string archive = archiveOf(bundledArchivesFolder(), bundledName(), GetParam());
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
    ASSERT_TRUE(show.write("data/model.3ds", "not a model\n"));
    ASSERT_TRUE(show.script(std::string("Header\nEnd\nResources\npic = image data/pic.png\n") +
                            GetParam().resources + "End\nObjects\nback = layer (pic)\n" +
                            GetParam().objects + "End\nScript\n@0 enable back\n" +
                            GetParam().events + "@2 end\nEnd\n"));
    const std::string out = show.file("out");
    const ProcessResult run = runRelease(show.path(), out, 600);
    EXPECT_EQ(run.status, 1);
    bool printed = false;
    for (const std::string& line : engineLines(run.err)) {
        printed = printed || line.rfind(GetParam().line, 0) == 0;
    }
    EXPECT_TRUE(printed) << run.err;
    struct stat written;
    EXPECT_NE(stat(out.c_str(), &written), 0) << "the release wrote " << out;
}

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

INSTANTIATE_TEST_SUITE_P(BothSystems, BundledReleaseTest,
                         testing::Values(System::Windows, System::Linux),
                         systemName<testing::TestParamInfo<System>>);
INSTANTIATE_TEST_SUITE_P(Shows, RefusedReleaseTest, testing::ValuesIn(kRefusedShows),
                         [](const testing::TestParamInfo<RefusedShow>& info) {
                             return std::string(info.param.name);
                         });
