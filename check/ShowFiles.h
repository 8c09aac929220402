#pragma once

#include <string>
#include <vector>

class Demo;

// A file a show names, and what the show reads it as.
struct ShowFile {
    enum class Kind { Script, Music, Picture, Font, Model, Shader };
    Kind kind = Kind::Script;
    std::string name;  // as written, relative to the show's folder
};

// The files a show that has been read names, in the order it names them: the script,
// the music, the pictures and then the fonts of the Resources block, the models and
// shaders of the Objects block. Repeats are kept.
std::vector<ShowFile> namedFiles(const Demo& show);

// The names of namedFiles alone.
std::vector<std::string> showFiles(const Demo& show);

// The word for a kind: script, music, picture, font, model or shader.
const char* kindWord(ShowFile::Kind kind);

// Whether every file the show names was read: each picture and font loaded and each model object
// created. The music is the caller's to judge, since only the player knows.
bool showFilesLoaded(const Demo& show);
