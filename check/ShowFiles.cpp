/*
 * Lists the files a read show names and tells whether they were loaded, both from the show's
 * inventory. namedFiles builds the list and showFiles keeps only its names, so a position in one
 * is the same file in the other. namesFile picks the objects that count as files for the listing
 * and for the load check alike, which keeps the two in step.
 */
#include "check/ShowFiles.h"

#include "runtime/Demo.h"

namespace {

// The object types whose first argument is a file of the show.
bool namesFile(const DeclaredObject& object) {
    return (object.type == "3ds" || object.type == "shader") && !object.arguments.empty();
}

}  // namespace

std::vector<ShowFile> namedFiles(const Demo& show) {
    using Kind = ShowFile::Kind;
    std::vector<ShowFile> files = {{Kind::Script, show.scriptFile()}};
    if (!show.musicFile().empty()) files.push_back({Kind::Music, show.musicFile()});
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) {
        files.push_back({Kind::Picture, image.file});
    }
    for (const ShowInventory::Font& font : inventory.fonts) {
        files.push_back({Kind::Font, font.file});
    }
    for (const DeclaredObject& object : inventory.objects) {
        if (!namesFile(object)) continue;
        // namesFile let only 3ds and shader objects with an argument through, so anything not 3ds
        // is a shader and arguments[0] exists.
        files.push_back({object.type == "3ds" ? Kind::Model : Kind::Shader, object.arguments[0]});
    }
    return files;
}

std::vector<std::string> showFiles(const Demo& show) {
    std::vector<std::string> names;
    for (const ShowFile& file : namedFiles(show)) names.push_back(file.name);
    return names;
}

const char* kindWord(ShowFile::Kind kind) {
    // In the order of ShowFile::Kind.
    static const char* const kWords[] = {"script", "music", "picture", "font", "model", "shader"};
    return kWords[static_cast<int>(kind)];
}

bool showFilesLoaded(const Demo& show) {
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) {
        if (!image.loaded) return false;
    }
    for (const ShowInventory::Font& font : inventory.fonts) {
        if (!font.loaded) return false;
    }
    for (const DeclaredObject& object : inventory.objects) {
        // A negative index marks an object that was not created, which counts here as its file not
        // being read.
        if (namesFile(object) && object.objectIndex < 0) return false;
    }
    return true;
}
