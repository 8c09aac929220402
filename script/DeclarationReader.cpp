/*
 * Reads the Header, Resources and Objects blocks and hands each declaration to the script host.
 * The three public methods share readBlock(), which loads a block, makes each line the parser's
 * current one and passes its tokens to the handler for that block. A handler that returns false
 * has reported the error and ends the block. A resource or object that the host turns down only
 * gets its place reported, and reading goes on.
 */
#include "script/DeclarationReader.h"

#include "runtime/DisplaySettings.h"
#include "runtime/HeaderKey.h"
#include "runtime/ScriptHost.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"
#include "script/ScriptParser.h"
#include "script/SizeText.h"
#include "script/SyntaxHint.h"

namespace {

// OpenGL's texture enums, named here so the reader needs no GL header.
constexpr int kGlNearest = 0x2600;
constexpr int kGlLinear = 0x2601;
constexpr int kGlClamp = 0x2900;
constexpr int kGlRepeat = 0x2901;

const TokenList kHeaderPattern = Tokenizer::tokenize("%s = %s");
const TokenList kImagePattern = Tokenizer::tokenize("%s = image %s");
const TokenList kBufferPattern = Tokenizer::tokenize("%s = buffer %s");
const TokenList kFontPattern = Tokenizer::tokenize("%s = font %s");
const TokenList kObjectPattern = Tokenizer::tokenize("%s = %s %s");

}  // namespace

bool DeclarationReader::readHeader() {
    return readBlock("Header", &DeclarationReader::headerLine);
}

bool DeclarationReader::readResources() {
    return readBlock("Resources", &DeclarationReader::resourceLine);
}

bool DeclarationReader::readObjects() {
    return readBlock("Objects", &DeclarationReader::objectLine);
}

// Empty lines are skipped but still counted by the index, so lineNumber(i) stays right for the
// lines after them.
bool DeclarationReader::readBlock(const std::string& name, LineHandler handler) {
    BlockLines block;
    if (!parser.loadBlock(name, block)) return false;
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string_view line = block.lines[i];
        if (line.empty()) continue;
        // Must come before the handler runs: error reports and currentLine() refer to the line
        // begun here.
        parser.beginLine(line, block.lineNumber(i));
        TokenList tokens = Tokenizer::tokenize(line);
        if (!(this->*handler)(tokens)) return false;
    }
    return true;
}

bool DeclarationReader::headerLine(TokenList& tokens) {
    // Spaces inside the size split it into more tokens than a header line has, so this is caught
    // before the pattern test, which would only say "Syntax error".
    if (tokens.size() > 3 && tokens[0] == "size" && tokens[1] == "=") {
        // "size = 1280 x 720": the size's own message says how to write it.
        const std::string_view line = parser.currentLine();
        // Taken from the raw line after the first "=", so the message shows the value as it was
        // typed, spaces between its parts included.
        const std::string written(line.substr(line.find('=') + 1));
        std::string value = written;
        Tokenizer::trimText(value);
        parser.reportError("Invalid size " + value + ": " + SizeText::kRule);
        return false;
    }
    if (!PatternMatcher::matchTokens(tokens, kHeaderPattern)) {
        parser.reportError("Syntax error", SyntaxHint::forHeader(parser.currentLine()));
        return false;
    }
    const std::string& key = tokens[0];
    const std::string& value = tokens[2];
    if (key == "title") {
        parser.host().setHeaderValue(HeaderKey::Title, value);
    } else if (key == "music") {
        parser.host().setHeaderValue(HeaderKey::Music, value);
    } else if (key == "fullscreen") {
        parser.host().setHeaderValue(HeaderKey::Fullscreen, value);
    } else if (key == "size") {
        // Width and height serve only to check the text; the host is given the text itself.
        int32_t width = 0;
        int32_t height = 0;
        if (!SizeText::read(value, width, height)) {
            parser.reportError("Invalid size " + value + ": " + SizeText::kRule);
            return false;
        }
        parser.host().setHeaderValue(HeaderKey::Size, value);
    } else if (key == "bpm") {
        // The tempo goes to the parser, not the host. It is stored first and then read back for
        // the check, so a refused value has already been set.
        parser.setTempo(NumberText::readFloat(value));
        if (!(parser.tempo() >= 0.0f)) {  // also refuses a value that reads as NaN
            parser.reportError("Invalid BPM count");
            return false;
        }
    } else {
        parser.reportError("Undeclared identifier", SyntaxHint::forHeaderKey(parser.currentLine()));
        return false;
    }
    return true;
}

bool DeclarationReader::readSwitches(TokenList& tokens, std::string& spec, int& filter, int& wrap) {
    Tokenizer::trimText(tokens[3]);
    spec = tokens[3];
    TokenList options = Tokenizer::tokenize(tokens[3]);
    // Starts at 1 because entry 0 is the spec itself, which is never read as a switch.
    for (size_t i = 1; i < options.size(); ++i) {
        std::string option = options[i];
        Tokenizer::trimText(option);
        if (option == "-repeat") {
            wrap = kGlRepeat;
        } else if (option == "-clamp") {
            wrap = kGlClamp;
        } else if (option == "-nearest") {
            filter = kGlNearest;
        } else if (option == "-linear") {
            filter = kGlLinear;
        } else {
            parser.reportWithoutLine("Unknown switch: " + option);
            parser.reportDeclarationPlace();
            return false;
        }
    }
    // With no entries at all, spec stays the trimmed token.
    if (!options.empty()) spec = options[0];
    return true;
}

// Shared by images, buffers and fonts, told apart by the word after "=". Shorter lines skip the
// switches and are left for the patterns to refuse.
bool DeclarationReader::resourceLine(TokenList& tokens) {
    int filter = kGlLinear;
    int wrap = kGlClamp;
    std::string spec;
    // Switches are checked before the line's form, so a wrong one is named as such.
    if (tokens.size() >= 4 && !readSwitches(tokens, spec, filter, wrap)) return false;
    // Guards against a line that gave no tokens, where tokens[0] would not exist.
    const std::string name = tokens.empty() ? std::string() : tokens[0];
    // The host's lines about an image or a buffer name no place; the reader adds it and
    // goes on, as the show does without the image.
    bool quiet = true;
    if (PatternMatcher::matchTokens(tokens, kImagePattern)) {
        quiet = parser.host().declareImage(name, spec, filter, wrap);
    } else if (PatternMatcher::matchTokens(tokens, kBufferPattern)) {
        // "auto" takes the buffer size from the display settings; other text is read as a number
        // of pixels.
        const int size =
            spec == "auto" ? parser.host().displaySettings().bufferSize : NumberText::readInt(spec);
        quiet = parser.host().declareBuffer(name, size, filter, wrap);
    } else if (PatternMatcher::matchTokens(tokens, kFontPattern)) {
        quiet = parser.host().declareFont(name, spec);
    } else {
        parser.reportError("Syntax error", SyntaxHint::forResource(parser.currentLine()));
        return false;
    }
    // A declaration the host complained about does not fail the block, so the result is true
    // either way.
    if (!quiet) parser.reportDeclarationPlace();
    return true;
}

// The tokens from readBlock() are ignored, since they were split without the line-break handling;
// the raw current line is split instead.
bool DeclarationReader::objectLine(TokenList&) {
    // Read again: arguments may hold texts, where \n breaks the line.
    TokenList tokens = Tokenizer::tokenizeWithLineBreaks(parser.currentLine());
    if (!PatternMatcher::matchTokens(tokens, kObjectPattern)) {
        parser.reportError("Syntax error", SyntaxHint::forObject(parser.currentLine()));
        return false;
    }
    const TokenList arguments = Tokenizer::tokenizeWithLineBreaks(tokens[3]);
    // Arguments are passed in the style of main(): two arguments give a count of 2 and three
    // pointers, the last one null and not counted. The pointers lead into the strings of
    // arguments, so that list must stay unchanged until declareObject() returns.
    std::vector<const char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);
    // A refused object has printed the factory's message; the next lines still count.
    if (!parser.host().declareObject(tokens[0], tokens[2], static_cast<int>(arguments.size()),
                                     argv.data())) {
        parser.reportDeclarationPlace();
    }
    return true;
}
