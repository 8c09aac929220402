#pragma once

typedef struct _Mix_Music Mix_Music;

// Starting the soundtrack, where the mixers differ: the desktop's SDL_mixer refuses a
// missing music and moves playing music itself (platform/desktop); the browser's throws
// on a missing music and has no position call (web/, through WebMusic).
class MusicStart {
public:
    // Plays music once from its beginning; false after "Unable to play music: " and the
    // mixer's reason on stderr (a missing music is refused, not played).
    static bool play(Mix_Music* music);
    // Moves the music play() started to seconds from its beginning; false after "Unable
    // to set music start position: " and the mixer's reason on stderr.
    static bool seek(double seconds);
};
