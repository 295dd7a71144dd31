// Interned step texts and the spill file of queued snapshots (see explore_store.h).
#include "app/explore_store.h"

#include <iostream>

namespace bh {

// Stores repeated texts once under small numbers, and holds queued snapshots in memory until a
// cap, then in a temporary file. A snapshot goes in by put and leaves by take or drop, which look
// in memory first and then in the table of file positions. If the file fails, later snapshots stay
// in memory.
std::uint32_t TextPool::id(const std::string& text) {
    if (auto it = ids_.find(text); it != ids_.end()) return it->second;
    const auto i = static_cast<std::uint32_t>(texts_.size());
    // The key must view the stored copy, since the caller's text may be gone after the call.
    ids_.emplace(texts_.emplace_back(text), i);
    return i;
}

SnapshotQueue::~SnapshotQueue() {
    if (file_) std::fclose(file_);
}

void SnapshotQueue::put(long long state, std::string snap) {
    // With a cap of 100 and 80 held, a snapshot of 30 spills but a later one of 20 stays.
    // fileFailed_ overrides the cap, which also ends the recursion from the failure branches
    // below.
    if (inMemory_ + snap.size() <= cap_ || fileFailed_) {
        inMemory_ += snap.size();
        memory_[state] = std::move(snap);
        return;
    }
    if (!file_) {
        file_ = std::tmpfile();
        if (!file_) {
            std::cerr << "brimhollow: explorer: no temporary file for queued snapshots; keeping "
                         "them in memory\n";
            fileFailed_ = true;
            put(state, std::move(snap));
            return;
        }
    }
    // take moves the file position, so each write seeks to the end first.
    const long long at = std::fseek(file_, 0, SEEK_END) == 0 ? std::ftell(file_) : -1;
    if (at < 0 || std::fwrite(snap.data(), 1, snap.size(), file_) != snap.size()) {
        std::cerr
            << "brimhollow: explorer: cannot write queued snapshots; keeping them in memory\n";
        fileFailed_ = true;
        put(state, std::move(snap));
        return;
    }
    spilled_ += snap.size();
    disk_[state] = {at, static_cast<std::uint32_t>(snap.size())};
}

std::string SnapshotQueue::take(long long state) {
    if (auto it = memory_.find(state); it != memory_.end()) {
        std::string s = std::move(it->second);
        inMemory_ -= s.size();
        memory_.erase(it);
        return s;
    }
    auto it = disk_.find(state);
    if (it == disk_.end()) return {};
    std::string s(it->second.size, '\0');
    const bool read = std::fseek(file_, it->second.offset, SEEK_SET) == 0 &&
                      std::fread(s.data(), 1, s.size(), file_) == s.size();
    disk_.erase(it);
    return read ? s : std::string();
}

void SnapshotQueue::drop(long long state) {
    if (auto it = memory_.find(state); it != memory_.end()) {
        inMemory_ -= it->second.size();
        memory_.erase(it);
    }
    disk_.erase(state);
}

} // namespace bh
