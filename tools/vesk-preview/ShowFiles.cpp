/*
 * Lists the paths a show names in a fixed order: script, music if there is any, pictures, fonts,
 * then model files. A separate pass tells whether the pictures, fonts and models were loaded; both
 * passes pick models by the same test.
 */
#include "tools/vesk-preview/ShowFiles.h"

#include "runtime/Demo.h"

namespace {

const char* const kModelType = "3ds";

bool namesModelFile(const DeclaredObject& object) {
    return object.type == kModelType && !object.arguments.empty();
}

}  // namespace

// A path named twice is listed twice; a caller that wants it once has to filter.
std::vector<std::string> showFiles(const Demo& show) {
    std::vector<std::string> files = {show.scriptFile()};
    if (!show.musicFile().empty()) files.push_back(show.musicFile());
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) files.push_back(image.file);
    for (const ShowInventory::Font& font : inventory.fonts) files.push_back(font.file);
    for (const DeclaredObject& object : inventory.objects) {
        if (namesModelFile(object)) files.push_back(object.arguments[0]);
    }
    return files;
}

// The script and the music are not judged here, so the caller has to.
bool showFilesLoaded(const Demo& show) {
    const ShowInventory& inventory = show.inventory();
    for (const ShowInventory::Image& image : inventory.images) {
        if (!image.loaded) return false;
    }
    for (const ShowInventory::Font& font : inventory.fonts) {
        if (!font.loaded) return false;
    }
    for (const DeclaredObject& object : inventory.objects) {
        if (namesModelFile(object) && object.objectIndex < 0) return false;
    }
    return true;
}
