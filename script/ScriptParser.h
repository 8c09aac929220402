#pragma once

#include <string>

class ScriptHost;

// Reads data/script.txt block by block and turns every line into a ScriptHost call.
// (Placeholder interface; the reader itself arrives with the script-language work.)
class ScriptParser {
public:
    explicit ScriptParser(ScriptHost& host);
    ~ScriptParser();

    bool readHeaderBlock();
    bool readResourcesBlock();
    bool readObjectsBlock();
    bool readScriptBlock();

private:
    ScriptHost& host;
};
