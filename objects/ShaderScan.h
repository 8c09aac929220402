#pragma once

#include <string>
#include <vector>

// What the engine needs to know of a fragment shader file before it compiles it: the
// uniforms it declares, the other names it declares at global scope (so that the engine
// declares no input of the same name in front of it), which entry form it uses, and
// whether it needs derivatives.
// Plain text work, no GL, so --check and the tests read shaders without a context.
struct ShaderScan {
    struct Uniform {
        std::string name;
        std::string type;   // as written: "float", "vec3", "mat4", "sampler2D" ...
        int arraySize = 0;  // 0 for a plain uniform
        int line = 0;       // the file's own line, from 1
    };

    std::vector<Uniform> uniforms;  // in declaration order, engine inputs included
    std::vector<std::string> words; // every word of the code once, sorted
    // Every name declared outside functions and structs, once, sorted: uniforms, other
    // variables and constants, functions, structs and macros (#define).
    std::vector<std::string> globals;
    bool hasMainImage = false;      // `mainImage` appears as a word
    bool hasMain = false;           // `main` appears as a word
    bool usesDerivatives = false;   // dFdx, dFdy or fwidth appear
    int lineCount = 0;              // lines of the file, a last line without an end counted

    // Comments are skipped; preprocessor lines are read like the rest, so a uniform
    // inside #if counts whatever the condition.
    static ShaderScan read(const std::string& text);
    // Whether the file declares a uniform of this name.
    bool declares(const char* name) const;
    // Whether the file declares this name at global scope, as anything.
    bool declaresGlobally(const char* name) const;
    // The type the file declares a uniform of this name with; null when it declares none.
    const Uniform* declaration(const char* name) const;
    // Whether the word appears in the code (outside comments).
    bool uses(const char* word) const;
};
