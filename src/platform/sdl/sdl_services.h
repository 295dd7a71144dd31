// The services as the window gives them: music through SDL2_mixer, the system browser, a local
// advertising stand-in and the app lifecycle. The base classes keep the records scripts read;
// these only add the real work, so a windowed run and a headless run count the same things.
#pragma once

#include "canvas_map.h"
#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/services.h"

#include <iosfwd>
#include <map>
#include <set>
#include <string>

struct _Mix_Music;
struct Mix_Chunk;

namespace bh {

// Library sounds are files assets/sound/<name>.ogg (or .wav); the effect "tap" is the file
// fx_tap.wav (or .ogg), mixed on channels of its own over the music. Without an audio device the
// game plays on in silence; that is said once.
class SdlSound : public Sound {
  public:
    // Loop counts at or above this mean "for the whole run".
    static constexpr int kForever = 1'000'000;
    static constexpr int kEffectChannels = 8; // effects overlapping at most

    SdlSound(std::string soundDir, std::ostream& log);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    bool hasDevice() const { return open_; }
    // The file a library sound is read from, or "" when there is none.
    std::string fileFor(const std::string& name) const;

  protected:
    void doPlay(const std::string& name, int loops) override;
    void doStopAll() override;
    void doEffect(const std::string& name) override;

  private:
    _Mix_Music* load(const std::string& name);
    Mix_Chunk* loadEffect(const std::string& name);

    std::string dir_;
    std::ostream& log_;
    bool open_ = false;
    bool audioSubsystem_ = false;
    bool warnedSilent_ = false;
    std::map<std::string, _Mix_Music*> music_;  // null: known to be missing or broken
    std::map<std::string, Mix_Chunk*> effects_; // the same for effects
};

// Hands an address to the system (SDL_OpenURL); no shell is involved. The base class has
// already refused anything but plain http(s) addresses.
class SdlBrowser : public Browser {
  public:
    explicit SdlBrowser(std::ostream& log) : log_(log) {}

  protected:
    void doOpen(const std::string& url) override;

  private:
    std::ostream& log_;
};

// A desktop has no ad network, so this stands in for one: it draws a neutral banner box in the
// banner's place and a full-screen card for an interstitial, which the player taps away. Play
// never waits for it. Disabled (--no-ads), it draws nothing and is never ready, while the
// requests are still counted.
class SdlAds : public Ads {
  public:
    static constexpr TimeMs kReadyMs = 1000; // from caching to ready, on the virtual clock

    SdlAds(Clock& clock, OwnerId owner, bool enabled);

    bool enabled() const { return enabled_; }
    // Where the banner sits on the canvas; empty while no banner is shown (or disabled).
    Rect bannerRect() const;
    bool showing() const { return showing_; } // the interstitial card is up
    void close() { showing_ = false; }

  protected:
    bool doReady() override { return ready_; }
    void doShow() override;
    void doCache(const std::string& unit) override;
    void doBanner(const std::string& unit, int w, int h) override;

  private:
    Clock& clock_;
    OwnerId owner_;
    bool enabled_;
    bool ready_ = false;
    bool loading_ = false;
    bool showing_ = false;
    int bannerW_ = 0, bannerH_ = 0;
};

class SdlLifecycle : public Lifecycle {
  protected:
    // The window's loop watches exited(); nothing else is needed to leave.
    void doExit() override {}
    void doKeepAwake() override;
};

} // namespace bh
