#pragma once

// The soundtrack's browser-only half. Emscripten's SDL_mixer plays music through Web
// Audio and has no Mix_SetMusicPosition (nor Mix_RewindMusic): a show that starts after
// 0 moves the playing music itself.
class WebMusic {
public:
    // Moves the music Mix_PlayMusic started to seconds from its beginning, also while
    // the browser is still decoding it; false when no music is playing.
    static bool seek(double seconds);
    // Seconds into the music that plays now, -1 when none plays.
    static double position();
    // Whether the browser is still decoding a soundtrack: music started before that
    // would begin late, out of step with the pictures.
    static bool decoding();
    // Stops the music (the show has ended); nothing when none plays.
    static void stop();
};
