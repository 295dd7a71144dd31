// The services the game reaches outside its display list: sound, the progress store, the
// browser, advertising and the app lifecycle. Each base class keeps the records the script
// driver and tests read (what was played, opened, shown); backends supply the real work.
#pragma once

#include "value.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bh {

class Sound {
  public:
    virtual ~Sound() = default;
    // Plays a library sound from its start, `loops` times (a huge count for "the whole run").
    void play(const std::string& name, int loops);
    void stopAll();
    bool playing() const { return playing_; }
    const std::string& current() const { return current_; }
    int starts() const { return starts_; } // how many times a sound was started

    // A short effect ("tap", "pickup", "fail", ...) on a channel of its own, over the music.
    // While effects are off (the sound switch) nothing is played and nothing is counted.
    void effect(const std::string& name);
    void setEffectsOn(bool on) { effectsOn_ = on; }
    bool effectsOn() const { return effectsOn_; }
    int effectCount() const { return effectCount_; }
    const std::string& lastEffect() const { return lastEffect_; } // "" before the first

  protected:
    virtual void doPlay(const std::string& name, int loops) = 0;
    virtual void doStopAll() = 0;
    virtual void doEffect(const std::string& name) { (void)name; }

  private:
    bool playing_ = false;
    std::string current_;
    int starts_ = 0;
    bool effectsOn_ = true;
    int effectCount_ = 0;
    std::string lastEffect_;
};

// A named key-value record kept between runs (the game opens its own by name).
class Store {
  public:
    virtual ~Store() = default;
    // Opens (and loads) the named store. A store that cannot be read counts as empty.
    // Opening the store that is already open keeps what is in memory.
    void open(const std::string& name) {
        if (opened_ && name == name_) return;
        opened_ = true;
        name_ = name;
        doOpen(name);
    }
    const std::string& name() const { return name_; }
    std::optional<Value> get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void set(const std::string& key, const Value& v) { values_[key] = v; }
    // Writes the record out; false when it could not be kept on disk.
    bool flush();
    int flushes() const { return flushes_; }
    const std::map<std::string, Value>& values() const { return values_; }

  protected:
    virtual void doOpen(const std::string& name) = 0;
    virtual bool doFlush() = 0;
    std::map<std::string, Value> values_;

  private:
    int flushes_ = 0;
    bool opened_ = false;
    std::string name_;
};

class Browser {
  public:
    virtual ~Browser() = default;
    // Opens an outside page. Only http and https addresses are passed on; others are logged
    // and dropped. Returns whether the address was accepted.
    bool open(const std::string& url);
    int count() const { return count_; }
    const std::string& last() const { return last_; }

  protected:
    virtual void doOpen(const std::string& url) = 0;

  private:
    int count_ = 0;
    std::string last_;
};

// True for an http(s) address with a host and no spaces, quotes or control characters.
bool isSafeWebAddress(const std::string& url);

class Ads {
  public:
    virtual ~Ads() = default;
    void setIds(const std::string& app, const std::string& banner, const std::string& inter);
    void showBanner(const std::string& unit, int w, int h);
    bool interstitialReady(); // counts one request
    void showInterstitial();
    void cacheInterstitial(const std::string& unit);
    int requests() const { return requests_; }
    int shown() const { return shown_; }
    int caches() const { return caches_; }
    bool bannerShown() const { return banner_; }

  protected:
    virtual bool doReady() = 0;
    virtual void doShow() = 0;
    virtual void doCache(const std::string& unit) = 0;
    virtual void doBanner(const std::string& unit, int w, int h) { (void)unit, (void)w, (void)h; }
    std::string appId_, bannerUnit_, interUnit_;

  private:
    int requests_ = 0, shown_ = 0, caches_ = 0;
    bool banner_ = false;
};

class Lifecycle {
  public:
    virtual ~Lifecycle() = default;
    void exit() {
        exited_ = true;
        doExit();
    }
    void keepAwake() {
        awake_ = true;
        doKeepAwake();
    }
    bool exited() const { return exited_; }
    bool awake() const { return awake_; }

  protected:
    virtual void doExit() {}
    virtual void doKeepAwake() {}

  private:
    bool exited_ = false;
    bool awake_ = false;
};

// How the picture meets a screen of another shape: stretched over it (the default), or scaled
// uniformly with the bands beside or above it filled with art the game names. The window and
// screenshots read it on every frame, so a change shows on the next one.
class Screen {
  public:
    bool keepAspect() const { return keepAspect_; }
    void setKeepAspect(bool on) { keepAspect_ = on; }
    const std::string& bandArt() const { return bandArt_; } // an art path, "" for plain black
    void setBandArt(const std::string& svg) { bandArt_ = svg; }

  private:
    bool keepAspect_ = false;
    std::string bandArt_;
};

struct Services {
    Sound* sound = nullptr;
    Store* store = nullptr;
    Browser* browser = nullptr;
    Ads* ads = nullptr;
    Lifecycle* lifecycle = nullptr;
    Screen* screen = nullptr;

    // The records the driver's `expect service NAME` reads: ads.requests, ads.shown,
    // ads.caches, urls.count, urls.last, music, exited, store.KEY, store.flushes, sound.last
    // (the last effect played, "none" before the first), sound.count, screen.keepAspect.
    std::optional<Value> query(const std::string& name) const;
};

} // namespace bh
