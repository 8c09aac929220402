#include "objects/ShaderScan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// A word or one punctuation character of the shader, with the line it starts on.
struct Word {
    std::string text;
    int line = 0;
};

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Splits the text into words and single punctuation characters, leaving out comments.
std::vector<Word> splitWords(const std::string& text, int& lineCount) {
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
            out.push_back(Word{text.substr(start, i - start), line});
        } else {
            out.push_back(Word{std::string(1, c), line});
            ++i;
        }
    }
    lineCount = text.empty() ? 0 : line - (text.back() == '\n' ? 1 : 0);
    return out;
}

bool isPrecision(const std::string& word) {
    return word == "lowp" || word == "mediump" || word == "highp";
}

// `uniform [precision] type name [N] {, name [N]} ;` from position i (just after
// `uniform`); returns the position after what it read.
size_t readDeclaration(const std::vector<Word>& w, size_t i, ShaderScan& scan) {
    if (i < w.size() && isPrecision(w[i].text)) ++i;
    if (i >= w.size()) return i;
    const std::string type = w[i++].text;
    while (i < w.size() && w[i].text != ";") {
        if (!isWordChar(w[i].text[0])) {
            ++i;
            continue;
        }
        ShaderScan::Uniform uniform{w[i].text, type, 0, w[i].line};
        ++i;
        if (i + 2 < w.size() && w[i].text == "[" && w[i + 2].text == "]") {
            uniform.arraySize = std::atoi(w[i + 1].text.c_str());
            if (uniform.arraySize < 1) uniform.arraySize = 1;
            i += 3;
        }
        scan.uniforms.push_back(uniform);
        while (i < w.size() && w[i].text != "," && w[i].text != ";") ++i;
    }
    return i;
}

}  // namespace

ShaderScan ShaderScan::read(const std::string& text) {
    ShaderScan scan;
    const std::vector<Word> w = splitWords(text, scan.lineCount);
    for (size_t i = 0; i < w.size(); ++i) {
        const std::string& word = w[i].text;
        if (word == "uniform") {
            i = readDeclaration(w, i + 1, scan);
        } else if (word == "mainImage") {
            scan.hasMainImage = true;
        } else if (word == "main") {
            scan.hasMain = true;
        } else if (word == "dFdx" || word == "dFdy" || word == "fwidth") {
            scan.usesDerivatives = true;
        }
        if (isWordChar(word[0])) scan.words.push_back(word);
    }
    std::sort(scan.words.begin(), scan.words.end());
    scan.words.erase(std::unique(scan.words.begin(), scan.words.end()), scan.words.end());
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

bool ShaderScan::uses(const char* word) const {
    return std::binary_search(words.begin(), words.end(), std::string(word));
}
