// Drives the whole script reader from memory: the input is a script file, and every
// phase runs against a recording host, whatever the one before it returned.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/ScriptParser.h"
#include "tests/script/RecordingHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RecordingHost host;
    host.quiet = true;
    // Refusals make the Script phase stop early on some inputs, as a real runtime would.
    host.refused.insert("setParameter(x, y, 0, 1)");
    ScriptParser parser(host);
    parser.useScriptText(std::string(reinterpret_cast<const char*>(data), size));
    // Keeps every input fast: a show's limit allows seconds of loading per input.
    parser.setExpansionLimit(20000);
    parser.readHeaderBlock();
    parser.readResourcesBlock();
    parser.readObjectsBlock();
    parser.readScriptBlock();
    return 0;
}
