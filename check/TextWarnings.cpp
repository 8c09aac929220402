#include "check/TextWarnings.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "resources/FontFace.h"
#include "resources/Utf8Text.h"
#include "runtime/Demo.h"
#include "check/ShowFacts.h"

namespace {

const char* const kTextType = "text";
constexpr uint32_t kLineBreak = '\n';

std::string codePointName(uint32_t point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

// The fonts the show loaded, read once more here: the engine keeps its own to itself.
class FontShelf {
public:
    explicit FontShelf(const ShowInventory& inventory) : inventory(inventory) {}

    const FontFace* find(const std::string& name) {
        for (size_t i = 0; i < inventory.fonts.size(); ++i) {
            const ShowInventory::Font& font = inventory.fonts[i];
            if (font.name != name) continue;
            if (!font.loaded) return nullptr;  // the engine has said so already
            for (auto& [index, face] : read) {
                if (index == i) return face.get();
            }
            auto face = std::make_unique<FontFace>();
            if (!face->load(font.file)) return nullptr;
            read.emplace_back(i, std::move(face));
            return read.back().second.get();
        }
        return nullptr;
    }

private:
    const ShowInventory& inventory;
    std::vector<std::pair<size_t, std::unique_ptr<FontFace>>> read;
};

}  // namespace

std::vector<std::string> textWarnings(const ShowFacts& facts) {
    std::vector<std::string> warnings;
    const ShowInventory& inventory = facts.show.inventory();
    FontShelf fonts(inventory);
    std::set<std::pair<std::string, uint32_t>> told;  // font name and letter
    for (const DeclaredObject& object : inventory.objects) {
        if (object.type != kTextType || object.objectIndex < 0 || object.arguments.size() != 2) {
            continue;
        }
        const std::string& fontName = object.arguments[0];
        const FontFace* font = fonts.find(fontName);
        if (font == nullptr) continue;
        const int32_t line = facts.objects[object.objectIndex].line;
        for (const uint32_t point : Utf8Text::decode(object.arguments[1])) {
            if (point == kLineBreak || font->glyphIndex(point) != 0) continue;
            if (!told.insert({fontName, point}).second) continue;
            warnings.push_back(warningAt(facts.file(), line,
                                         "the font '" + fontName + "' has no letter '" +
                                             Utf8Text::encode(point) + "' (" +
                                             codePointName(point) + "): text '" + object.name +
                                             "' shows the font's missing-letter box in its place"));
        }
    }
    return warnings;
}
