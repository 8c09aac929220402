#include "objects/ShaderScan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

// A word or one punctuation character of the shader, with the line it starts on; a view
// into the text, which outlives the scan.
struct Word {
    std::string_view text;
    int line = 0;
};

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Splits the text into words and single punctuation characters, leaving out comments.
std::vector<Word> splitWords(const std::string& text, int& lineCount) {
    const std::string_view all(text);
    std::vector<Word> out;
    int line = 1;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i += 2;
            while (i < text.size() &&
                   !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
                if (text[i] == '\n') ++line;
                ++i;
            }
            i += 2;
        } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            ++i;
        } else if (isWordChar(c)) {
            const size_t start = i;
            while (i < text.size() && isWordChar(text[i])) ++i;
            out.push_back(Word{all.substr(start, i - start), line});
        } else {
            out.push_back(Word{all.substr(i, 1), line});
            ++i;
        }
    }
    lineCount = text.empty() ? 0 : line - (text.back() == '\n' ? 1 : 0);
    return out;
}

bool isPrecision(std::string_view word) {
    return word == "lowp" || word == "mediump" || word == "highp";
}

// `uniform [precision] type name [N] {, name [N]} ;` from position i (just after
// `uniform`); returns the position after what it read.
size_t readDeclaration(const std::vector<Word>& w, size_t i, ShaderScan& scan) {
    if (i < w.size() && isPrecision(w[i].text)) ++i;
    if (i >= w.size()) return i;
    const std::string type(w[i++].text);
    while (i < w.size() && w[i].text != ";") {
        if (!isWordChar(w[i].text[0])) {
            ++i;
            continue;
        }
        ShaderScan::Uniform uniform{std::string(w[i].text), type, 0, w[i].line};
        ++i;
        if (i + 2 < w.size() && w[i].text == "[" && w[i + 2].text == "]") {
            uniform.arraySize = std::atoi(std::string(w[i + 1].text).c_str());
            if (uniform.arraySize < 1) uniform.arraySize = 1;
            i += 3;
        }
        scan.uniforms.push_back(uniform);
        while (i < w.size() && w[i].text != "," && w[i].text != ";") ++i;
    }
    return i;
}

bool isWord(std::string_view text) {
    return !text.empty() && isWordChar(text[0]);
}

// The words without the preprocessor's lines (a '#' first on its line, to the line's
// end); the names those lines #define are added to names.
std::vector<Word> withoutDirectives(const std::vector<Word>& w,
                                    std::vector<std::string_view>& names) {
    std::vector<Word> code;
    for (size_t i = 0; i < w.size(); ++i) {
        const bool directive = w[i].text == "#" && (i == 0 || w[i - 1].line != w[i].line);
        if (!directive) {
            code.push_back(w[i]);
            continue;
        }
        const int line = w[i].line;
        if (i + 2 < w.size() && w[i + 1].text == "define" && w[i + 1].line == line &&
            w[i + 2].line == line) {
            names.push_back(w[i + 2].text);
        }
        while (i + 1 < w.size() && w[i + 1].line == line) ++i;
    }
    return code;
}

// The names the declarators from position i declare: in `vec3 a, b = vec3(1.0), c[2]`
// a, b and c, in `float f(vec2 p)` f; each is the last word before its first `(`, `[`,
// `=`, `,` or the end.
void addDeclarators(const std::vector<std::string_view>& t, size_t i,
                    std::vector<std::string_view>& names) {
    int depth = 0;  // of brackets and parentheses
    std::string_view last;
    bool named = false;  // the declarator's name is known: the rest of it is skipped
    for (; i < t.size(); ++i) {
        const std::string_view text = t[i];
        const bool opens = text == "(" || text == "[";
        if (text == ")" || text == "]") {
            if (depth > 0) --depth;
        } else if (depth > 0) {
            if (opens) ++depth;
        } else if (opens || text == "," || text == "=") {
            if (!named && !last.empty()) names.push_back(last);
            named = text != ",";
            if (text == ",") last = {};
            if (opens) ++depth;
        } else if (!named && isWord(text)) {
            last = text;
        }
    }
    if (!named && !last.empty()) names.push_back(last);
}

// One statement outside any function, its bodies left out (a struct's as "{}").
void addDeclared(const std::vector<std::string_view>& t, std::vector<std::string_view>& names) {
    if (t.empty() || t[0] == "precision") return;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != "struct") continue;
        size_t after = i + 1;
        if (isWord(t[after])) names.push_back(t[after++]);
        if (after < t.size() && t[after] == "{}") ++after;
        addDeclarators(t, after, names);
        return;
    }
    addDeclarators(t, 0, names);
}

// From just after a '{' to just after its '}'.
size_t skipBody(const std::vector<Word>& w, size_t i) {
    for (int depth = 1; i < w.size() && depth > 0; ++i) {
        if (w[i].text == "{") ++depth;
        if (w[i].text == "}") --depth;
    }
    return i;
}

// Sorted, once each.
std::vector<std::string> sortedOnce(std::vector<std::string_view>& views) {
    std::sort(views.begin(), views.end());
    views.erase(std::unique(views.begin(), views.end()), views.end());
    return std::vector<std::string>(views.begin(), views.end());
}

// Every name declared at global scope, sorted, once each.
std::vector<std::string> globalNames(const std::vector<Word>& w) {
    std::vector<std::string_view> names;
    const std::vector<Word> code = withoutDirectives(w, names);
    std::vector<std::string_view> statement;
    for (size_t i = 0; i < code.size();) {
        const std::string_view text = code[i].text;
        if (text == "{") {
            i = skipBody(code, i + 1);
            // A function's body ends its statement; a struct's is part of it.
            const bool function = !statement.empty() && statement.back() == ")";
            if (!function) {
                statement.push_back("{}");
                continue;
            }
        } else {
            ++i;
            if (text != ";") {
                if (text != "}") statement.push_back(text);
                continue;
            }
        }
        addDeclared(statement, names);
        statement.clear();
    }
    addDeclared(statement, names);
    return sortedOnce(names);
}

}  // namespace

ShaderScan ShaderScan::read(const std::string& text) {
    ShaderScan scan;
    const std::vector<Word> w = splitWords(text, scan.lineCount);
    std::vector<std::string_view> words;
    for (size_t i = 0; i < w.size(); ++i) {
        const std::string_view word = w[i].text;
        if (word == "uniform") {
            i = readDeclaration(w, i + 1, scan);
        } else if (word == "mainImage") {
            scan.hasMainImage = true;
        } else if (word == "main") {
            scan.hasMain = true;
        } else if (word == "dFdx" || word == "dFdy" || word == "fwidth") {
            scan.usesDerivatives = true;
        }
        if (isWordChar(word[0])) words.push_back(word);
    }
    scan.words = sortedOnce(words);
    scan.globals = globalNames(w);
    return scan;
}

bool ShaderScan::declares(const char* name) const {
    return declaration(name) != nullptr;
}

const ShaderScan::Uniform* ShaderScan::declaration(const char* name) const {
    for (const Uniform& uniform : uniforms) {
        if (uniform.name == name) return &uniform;
    }
    return nullptr;
}

bool ShaderScan::declaresGlobally(const char* name) const {
    return std::binary_search(globals.begin(), globals.end(), std::string_view(name));
}

bool ShaderScan::uses(const char* word) const {
    return std::binary_search(words.begin(), words.end(), std::string_view(word));
}
