#pragma once

// vesk-preview --check: reads the show in the current folder as the engine would at
// start-up (every block, picture, model and the soundtrack) without a window, prints the
// diagnostics the engine would print and then the warnings. 0 when the engine would play
// the show, 1 when it would refuse it or when the show ends before it starts (the engine
// plays not one frame of it, and vesk-render refuses it); warnings never change that.
int checkShow();

// vesk-preview --files: the same reading and lines on stderr, then the files the show
// names on stdout, one a line, each once, the script first. Stricter than --check: 1, with
// nothing on stdout, also when a picture, a model or the music the show names could not
// be read, since a show is released whole or not at all.
int listShowFiles();

// vesk-preview --file-kinds: as listShowFiles, each line the file's kind (kindWord in
// check/ShowFiles.h), a blank and its name: "font data/letters.ttf".
int listShowFileKinds();
