#pragma once

#include <string>
#include <vector>

// An object line of the Objects block as it was declared, whether or not it was created.
struct DeclaredObject {
    std::string name;
    std::string type;
    std::vector<std::string> arguments;
    int objectIndex = -1;  // its place among the created objects; -1 when refused
    int line = 0;          // its line in the script file
    bool readsMusic = false;  // a shader that reads the soundtrack's levels or spectrum
};

// What a show declared and asked for while it was read: the files it names and the names
// its objects looked up. Tools read it to watch a show's files and to check a show; the
// engine itself never looks at it.
struct ShowInventory {
    struct Image {
        std::string name;
        std::string file;
        bool loaded = false;
    };
    struct Font {
        std::string name;
        std::string file;
        bool loaded = false;
    };
    struct Buffer {
        std::string name;
        int size = 0;  // pixels, as declared ("auto" already turned into the default)
    };

    std::vector<Image> images;                // in declaration order
    std::vector<Buffer> buffers;              // in declaration order
    std::vector<Font> fonts;                  // in declaration order
    std::vector<DeclaredObject> objects;      // in declaration order
    std::vector<std::string> imagesAskedFor;  // every name objects looked up, repeats kept
};
