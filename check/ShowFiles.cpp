#include "check/ShowFiles.h"

#include "runtime/Demo.h"

namespace {

// The object types whose first argument is a file of the show.
bool namesFile(const DeclaredObject& object) {
    return (object.type == "3ds" || object.type == "shader") && !object.arguments.empty();
}

}  // namespace

std::vector<std::string> showFiles(const Demo& show) {
    std::vector<std::string> files = {show.scriptFile()};
    if (!show.musicFile().empty()) files.push_back(show.musicFile());
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) files.push_back(image.file);
    for (const DeclaredObject& object : inventory.objects) {
        if (namesFile(object)) files.push_back(object.arguments[0]);
    }
    return files;
}

bool showFilesLoaded(const Demo& show) {
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) {
        if (!image.loaded) return false;
    }
    for (const DeclaredObject& object : inventory.objects) {
        if (namesFile(object) && object.objectIndex < 0) return false;
    }
    return true;
}
