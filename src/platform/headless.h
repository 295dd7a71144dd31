// Headless services: they record what the game asked for and do nothing else, so the whole
// game runs with no window, no audio device and no disk of its own.
#pragma once

#include "clock.h"
#include "services.h"

#include <string>
#include <vector>

namespace bh {

class HeadlessSound : public Sound {
  protected:
    void doPlay(const std::string&, int) override {}
    void doStopAll() override {}
};

class MemoryStore : public Store {
  protected:
    void doOpen(const std::string&) override {}
    bool doFlush() override { return true; }
};

class HeadlessBrowser : public Browser {
  protected:
    void doOpen(const std::string&) override {}
};

// A cached interstitial becomes ready kReadyMs after it was asked for.
class HeadlessAds : public Ads {
  public:
    static constexpr TimeMs kReadyMs = 500;
    HeadlessAds(Clock& clock, OwnerId owner) : clock_(clock), owner_(owner) {}
    bool enabled = true; // false: requests are counted but nothing is ever ready

  protected:
    bool doReady() override { return ready_; }
    void doShow() override { ready_ = false; }
    void doCache(const std::string&) override;

  private:
    Clock& clock_;
    OwnerId owner_;
    bool ready_ = false;
    bool loading_ = false;
};

class HeadlessLifecycle : public Lifecycle {};

} // namespace bh
