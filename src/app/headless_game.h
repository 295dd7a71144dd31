// One game with no window: a stage with the headless services (sound, browser, ads, lifecycle
// that only record what they were asked) and a store in memory or in --store-dir. The scripted
// run and the random player both play on one of these.
#pragma once

#include "app/app.h"
#include "platform/file_store.h"
#include "platform/headless.h"
#include "platform/stage.h"

#include <iostream>
#include <memory>

namespace bh {

struct HeadlessGame {
    explicit HeadlessGame(const Options& o) : ads(stage.clock(), stage.newOwnerId()) {
        ads.enabled = !o.noAds;
        if (o.storeDir)
            store = std::make_unique<FileStore>(*o.storeDir, std::cerr);
        else
            store = std::make_unique<MemoryStore>();
        screen.setKeepAspect(o.keepAspect);
        services = {&sound, store.get(), &browser, &ads, &lifecycle, &screen};
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Stage stage;
    HeadlessSound sound;
    HeadlessBrowser browser;
    HeadlessAds ads;
    HeadlessLifecycle lifecycle;
    std::unique_ptr<Store> store;
    Screen screen;
    Services services;
};

} // namespace bh
