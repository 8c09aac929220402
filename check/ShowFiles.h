#pragma once

#include <string>
#include <vector>

class Demo;

// The files a show that has been read names, in the order it names them: the script,
// the music, the pictures of the Resources block, the models of the Objects block.
// Repeats are kept; names are as written, relative to the show's folder.
std::vector<std::string> showFiles(const Demo& show);

// Whether every file the show names was read: each picture loaded and each model object
// created. The music is the caller's to judge, since only the player knows.
bool showFilesLoaded(const Demo& show);
