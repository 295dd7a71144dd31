// Music, browser, advertising stand-in and lifecycle for the window. Failures are said once on
// stderr and never stop play: the game has no error screens.
#include "sdl_services.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <ostream>

namespace bh {

// --- sound ---

SdlSound::SdlSound(std::string soundDir, std::ostream& log) : dir_(std::move(soundDir)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_ << "brimhollow: no audio (" << SDL_GetError() << "); playing without sound\n";
        warnedSilent_ = true;
        return;
    }
    // Set before the device is tried: when only Mix_OpenAudio fails, open_ stays false and no
    // sound plays, yet the destructor must still shut down the mixer and the audio subsystem.
    audioSubsystem_ = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log_ << "brimhollow: no audio device (" << Mix_GetError() << "); playing without sound\n";
        warnedSilent_ = true;
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kEffectChannels);
}

SdlSound::~SdlSound() {
    if (open_) {
        // Playback is halted first, then the loaded sounds are freed, and the device is closed
        // last, because SDL_mixer needs it open while it frees them.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, m] : music_)
            if (m) Mix_FreeMusic(m);
        for (auto& [name, c] : effects_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
    }
    if (audioSubsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlSound::fileFor(const std::string& name) const {
    // Library names are plain words; anything that could climb out of the folder is not one.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.')
        return "";
    // The .ogg is tried first, so it wins when both files exist.
    for (const char* ext : {".ogg", ".wav"}) {
        std::string p = dir_ + "/" + name + ext;
        // With an error code, an unreadable path counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return "";
}

Mix_Music* SdlSound::load(const std::string& name) {
    auto it = music_.find(name);
    if (it != music_.end()) return it->second;
    Mix_Music* m = nullptr;
    std::string file = fileFor(name);
    if (file.empty()) {
        log_ << "brimhollow: no sound file for \"" << name << "\" (looked for " << dir_ << "/"
             << name << ".ogg and .wav)\n";
    } else if (!(m = Mix_LoadMUS(file.c_str()))) {
        log_ << "brimhollow: " << file << ": cannot be played (" << Mix_GetError() << ")\n";
    }
    // A failure is stored as null too, so a bad name is logged and searched for on disk only once;
    // a file added later in the run goes unnoticed.
    music_[name] = m;
    return m;
}

void SdlSound::doPlay(const std::string& name, int loops) {
    if (!open_) return;
    Mix_Music* m = load(name);
    if (!m) return;
    // SDL_mixer takes -1 as endless. A count of 3 plays three times, 0 or less is raised to 1, and
    // 1000000 becomes -1.
    int n = loops >= kForever ? -1 : std::max(1, loops);
    if (Mix_PlayMusic(m, n) != 0)
        log_ << "brimhollow: cannot play \"" << name << "\" (" << Mix_GetError() << ")\n";
}

Mix_Chunk* SdlSound::loadEffect(const std::string& name) {
    auto it = effects_.find(name);
    if (it != effects_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    // The prefix keeps effects apart from music in the same folder: "tap" is looked up as fx_tap.
    std::string file = fileFor("fx_" + name);
    if (file.empty()) {
        log_ << "brimhollow: no sound file for the effect \"" << name << "\" (looked for " << dir_
             << "/fx_" << name << ".wav and .ogg)\n";
    } else if (!(c = Mix_LoadWAV(file.c_str()))) {
        log_ << "brimhollow: " << file << ": cannot be played (" << Mix_GetError() << ")\n";
    }
    effects_[name] = c;
    return c;
}

void SdlSound::doEffect(const std::string& name) {
    if (!open_) return;
    Mix_Chunk* c = loadEffect(name);
    // Every channel busy: this effect is dropped, the ones playing finish.
    if (c) Mix_PlayChannel(-1, c, 0);
}

void SdlSound::doStopAll() {
    if (!open_) return;
    // Loaded sounds stay in the maps, so the next play needs no file access.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

// --- browser ---

void SdlBrowser::doOpen(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        log_ << "brimhollow: could not open " << url << " (" << SDL_GetError() << ")\n";
}

// --- advertising stand-in ---

SdlAds::SdlAds(Clock& clock, OwnerId owner, bool enabled)
    : clock_(clock), owner_(owner), enabled_(enabled) {}

Rect SdlAds::bannerRect() const {
    // The size comes from the last doBanner, the shown state from the base class; both must hold
    // before there is a box, centred on the bottom edge.
    if (!enabled_ || !bannerShown() || bannerW_ <= 0 || bannerH_ <= 0) return {};
    return {(kCanvasW - bannerW_) / 2.0, double(kCanvasH - bannerH_), double(bannerW_),
            double(bannerH_)};
}

void SdlAds::doBanner(const std::string&, int w, int h) {
    bannerW_ = w;
    bannerH_ = h;
}

void SdlAds::doShow() {
    if (!enabled_ || !ready_) return;
    // Showing uses up the cached ad: another doCache and its full delay must pass before the next
    // one.
    ready_ = false;
    showing_ = true;
}

void SdlAds::doCache(const std::string&) {
    // At most one timer is pending, and an ad already waiting is kept.
    if (!enabled_ || ready_ || loading_) return;
    loading_ = true;
    // The callback holds this object, so the clock must not fire it after the object is gone.
    clock_.setTimeout(owner_, kReadyMs, [this] {
        loading_ = false;
        ready_ = true;
    });
}

// --- lifecycle ---

void SdlLifecycle::doKeepAwake() {
    // This applies to the whole application and lasts until SDL quits or the screen saver is
    // enabled again.
    SDL_DisableScreenSaver();
}

} // namespace bh
