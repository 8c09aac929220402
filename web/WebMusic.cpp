#include "web/WebMusic.h"

#include <SDL/SDL_mixer.h>
#include <emscripten.h>

// SDL is library_sdl.js's object: music.audio is what Mix_PlayMusic started, either a
// Web Audio instance (resource.webAudio; a file in memory, decoded asynchronously) or an
// <audio> element.
EM_JS(int, veskSeekMusic, (double seconds), {
    var audio = SDL.music.audio;
    if (!audio) return 0;
    if (audio.resource && audio.resource.webAudio) {
        var started = !!audio.webAudioNode;
        if (started) SDL.pauseWebAudio(audio);
        // Not yet started (still decoding): it starts from currentPosition once decoded.
        audio.currentPosition = seconds;
        audio.paused = false;
        if (started) SDL.playWebAudio(audio);
    } else {
        audio.currentTime = seconds;
    }
    return 1;
});

EM_JS(double, veskMusicPosition, (), {
    var audio = SDL.music.audio;
    if (!audio || audio.paused) return -1;
    if (!(audio.resource && audio.resource.webAudio)) return audio.currentTime;
    if (!audio.webAudioNode) return -1;
    return SDL.audioContext.currentTime - audio.startTime;
});

EM_JS(int, veskMusicDecoding, (), {
    if (typeof SDL === 'undefined' || !SDL.audios) return 0;
    for (var i = 0; i < SDL.audios.length; i++) {
        var info = SDL.audios[i];
        if (info && info.webAudio && info.webAudio.onDecodeComplete !== undefined) return 1;
    }
    return 0;
});

bool WebMusic::decoding() {
    return veskMusicDecoding() != 0;
}

bool WebMusic::seek(double seconds) {
    return veskSeekMusic(seconds) != 0;
}

double WebMusic::position() {
    return veskMusicPosition();
}

void WebMusic::stop() {
    if (Mix_PlayingMusic()) Mix_HaltMusic();
}
