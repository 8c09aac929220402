#pragma once

#include <string>
#include <vector>

#include "script/Tokenizer.h"

class ScriptParser;

// The three declaring blocks: Header (title, music, fullscreen, bpm), Resources (images
// and buffers) and Objects. Every line becomes one host call at once, in file order.
class DeclarationReader {
public:
    explicit DeclarationReader(ScriptParser& parser) : parser(parser) {}

    bool readHeader();
    bool readResources();
    bool readObjects();

private:
    using LineHandler = bool (DeclarationReader::*)(TokenList& tokens);

    bool readBlock(const std::string& name, LineHandler handler);
    bool headerLine(TokenList& tokens);
    bool resourceLine(TokenList& tokens);
    bool objectLine(TokenList& tokens);
    bool readSwitches(TokenList& tokens, std::string& spec, int& filter, int& wrap);

    ScriptParser& parser;
};
