#include "check/TextWarnings.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <utility>

#include "check/ShowFacts.h"
#include "resources/FontFace.h"
#include "resources/Utf8Text.h"
#include "runtime/Demo.h"

namespace {

const char* const kTextType = "text";
constexpr uint32_t kLineBreak = '\n';

// How many letters before a bad byte a message quotes, to find the place by.
constexpr size_t kContextLetters = 12;

std::string codePointName(uint32_t point) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(point));
    return text;
}

std::string byteName(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

// The last few letters of well-formed words, line breaks written as in the script.
std::string tailOf(const std::string& words) {
    const std::vector<uint32_t> points = Utf8Text::decode(words);
    const size_t from = points.size() > kContextLetters ? points.size() - kContextLetters : 0;
    std::string tail = from > 0 ? "..." : "";
    for (size_t i = from; i < points.size(); ++i) {
        tail += points[i] == kLineBreak ? std::string("\\n") : Utf8Text::encode(points[i]);
    }
    return tail;
}

// Words saved in another encoding than UTF-8 (a Latin-1 "é" is one byte there): every
// byte that begins no UTF-8 letter draws as the replacement mark. Named by the first,
// with the letters before it, and how many more follow.
std::string encodingProblem(const std::string& name, const std::string& words) {
    const std::vector<size_t> bad = Utf8Text::malformed(words);
    if (bad.empty()) return std::string();
    const size_t first = bad.front();
    std::string place = byteName(static_cast<unsigned char>(words[first]));
    place += first == 0 ? " at the start" : " after '" + tailOf(words.substr(0, first)) + "'";
    if (bad.size() > 1) place += ", and " + std::to_string(bad.size() - 1) + " more";
    return "text '" + name + "' has bytes that are not UTF-8 in its words (" + place +
           "): each draws as U+FFFD, the replacement mark, not as the letter meant; save the "
           "script as UTF-8";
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
        const int32_t line = facts.objects[object.objectIndex].line;
        const std::string encoding = encodingProblem(object.name, object.arguments[1]);
        if (!encoding.empty()) warnings.push_back(warningAt(facts.file(), line, encoding));
        const std::string& fontName = object.arguments[0];
        const FontFace* font = fonts.find(fontName);
        if (font == nullptr) continue;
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
