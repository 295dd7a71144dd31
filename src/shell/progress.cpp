// The progress store "Doors": loading at start-up, the save step after a completed level and
// the reload from the score screen. A stored value that is not a sensible whole number is
// treated as never written, so a damaged record can neither lock every level nor unlock
// levels that do not exist.
#include "shell/mainclass.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace bh {

namespace {

constexpr const char* kStoreName = "Doors";

std::optional<int> storedNumber(const Store& store, const std::string& key) {
    auto v = store.get(key);
    if (!v) return std::nullopt;
    auto n = asWhole(*v);
    // Scores and times are never negative and fit the game's counters.
    if (!n || *n < 0 || *n > INT_MAX) return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<int> storedUnlockCount(const Store& store) {
    auto v = store.get("selectCnt");
    if (!v) return std::nullopt;
    auto n = asWhole(*v);
    if (!n || *n < 1) return std::nullopt; // a count of 0 would lock every level
    return static_cast<int>(std::min<std::int64_t>(*n, Mainclass::kLevels));
}

} // namespace

void Mainclass::loadProgress() {
    Store* store = stage().services().store;
    if (!store) return;
    store->open(kStoreName);
    if (auto n = storedUnlockCount(*store)) selectCnt = *n;
    // The picture's shape: a stored 1 keeps it; --keep-aspect keeps it whatever is stored.
    if (Screen* s = stage().services().screen) {
        s->setBandArt("shell/band_wall.svg");
        if (auto v = store->get(kKeepAspectKey); v && asWhole(*v) == 1) s->setKeepAspect(true);
    }
    for (int k = 1; k <= kKeyLevels; ++k) {
        if (auto v = storedNumber(*store, "gameScore" + std::to_string(k))) gameScore[k] = *v;
        if (auto v = storedNumber(*store, "timeCount" + std::to_string(k))) timeCount[k] = *v;
    }
}

// The first recorded value wins: a value already stored replaces the one in memory.
void Mainclass::saveResult(const std::string& key, int& inMemory) {
    Store& store = *stage().services().store;
    if (auto v = storedNumber(store, key)) inMemory = *v;
    store.set(key, Value{static_cast<std::int64_t>(inMemory)});
}

void Mainclass::incFunc() {
    Store* store = stage().services().store;
    if (!store) return;
    if (selectCnt < kKeyLevels) {
        if (auto n = storedUnlockCount(*store)) selectCnt = *n;
        if (selectCnt < lev + 1) selectCnt = lev + 1;
        selectCnt = std::min(selectCnt, kLevels); // there is no level button beyond the last
        store->set("selectCnt", Value{static_cast<std::int64_t>(selectCnt)});
    }
    // Only completed levels are saved (a score above 0), and never level 5, whose result lives
    // in memory only: a level played partway keeps its time to itself.
    for (int k = 1; k < kLevels; ++k) {
        if (gameScore[k] <= 0) continue;
        saveResult("gameScore" + std::to_string(k), gameScore[k]);
        saveResult("timeCount" + std::to_string(k), timeCount[k]);
    }
    store->flush();
}

void Mainclass::final_refresh() {
    Store* store = stage().services().store;
    if (!store) return;
    for (int k = 1; k <= kKeyLevels; ++k) {
        if (auto v = storedNumber(*store, "gameScore" + std::to_string(k))) gameScore[k] = *v;
        if (auto v = storedNumber(*store, "timeCount" + std::to_string(k))) timeCount[k] = *v;
    }
}

} // namespace bh
