// The service base classes keep the records (counts, last address, music state) that the
// driver and tests read, whichever backend does the real work.
#include "services.h"

#include <iostream>

namespace bh {

// Calls that reach outside the game update their record first and then hand over to the backend's
// virtual method, so the counts tell what was asked for, whether or not the backend managed it.
// Two calls filter before that: an effect while effects are off and an address that
// isSafeWebAddress() refuses leave no record. Services::query() later turns the records into
// values by name.
void Sound::play(const std::string& name, int loops) {
    playing_ = true;
    current_ = name;
    ++starts_;
    doPlay(name, loops);
}

// current_ and starts_ are left alone, so the last sound's name can still be read after a stop.
void Sound::stopAll() {
    playing_ = false;
    doStopAll();
}

void Sound::effect(const std::string& name) {
    if (!effectsOn_) return;
    ++effectCount_;
    lastEffect_ = name;
    doEffect(name);
}

std::optional<Value> Store::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

// Counts attempts, so a write that fails raises flushes_ too.
bool Store::flush() {
    ++flushes_;
    return doFlush();
}

bool Browser::open(const std::string& url) {
    if (!isSafeWebAddress(url)) {
        std::cerr << "brimhollow: not opening \"" << url
                  << "\": only http and https addresses are\n"
                  << "  opened (check the settings file)\n";
        return false;
    }
    ++count_;
    last_ = url;
    doOpen(url);
    return true;
}

void Ads::setIds(const std::string& app, const std::string& banner, const std::string& inter) {
    appId_ = app;
    bannerUnit_ = banner;
    interUnit_ = inter;
}

void Ads::showBanner(const std::string& unit, int w, int h) {
    banner_ = true;
    doBanner(unit, w, h);
}

bool Ads::interstitialReady() {
    ++requests_;
    return doReady();
}

void Ads::showInterstitial() {
    ++shown_;
    doShow();
}

void Ads::cacheInterstitial(const std::string& unit) {
    ++caches_;
    doCache(unit);
}

// A null service is skipped, so its names give nullopt just as unknown names do.
std::optional<Value> Services::query(const std::string& name) const {
    auto num = [](int n) { return Value{static_cast<std::int64_t>(n)}; };
    if (ads) {
        if (name == "ads.requests") return num(ads->requests());
        if (name == "ads.shown") return num(ads->shown());
        if (name == "ads.caches") return num(ads->caches());
        if (name == "ads.banner") return Value{ads->bannerShown()};
    }
    if (browser) {
        if (name == "urls.count") return num(browser->count());
        if (name == "urls.last") return Value{browser->last()};
    }
    if (sound) {
        if (name == "music") return Value{std::string(sound->playing() ? "playing" : "stopped")};
        if (name == "music.starts") return num(sound->starts());
        if (name == "sound.count") return num(sound->effectCount());
        if (name == "sound.last")
            return Value{sound->lastEffect().empty() ? std::string("none") : sound->lastEffect()};
    }
    if (screen && name == "screen.keepAspect") return Value{screen->keepAspect()};
    if (lifecycle && name == "exited") return Value{lifecycle->exited()};
    if (store) {
        if (name == "store.flushes") return num(store->flushes());
        // The prefix test comes after "store.flushes", so a stored key named "flushes" cannot be
        // read this way. "store.level" looks up "level"; a missing key gives the text "absent",
        // not nullopt, so a script can expect it.
        if (name.rfind("store.", 0) == 0) {
            auto v = store->get(name.substr(6));
            if (v) return v;
            return Value{std::string("absent")};
        }
    }
    return std::nullopt;
}

} // namespace bh
