// What the explorer's bookkeeping holds for every state and step of a wide level, kept small:
// a whole search of a level with many flags meets hundreds of thousands of states, their
// action texts repeat endlessly, and the states still queued each wait with a snapshot.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bh {

// Each distinct text once; steps hold its number.
class TextPool {
  public:
    TextPool() { id(std::string()); } // 0: the empty text
    std::uint32_t id(const std::string& text);
    const std::string& operator[](std::uint32_t i) const { return texts_[i]; }
    std::size_t size() const { return texts_.size(); }

  private:
    std::deque<std::string> texts_; // never moved once in: ids_ looks into them
    std::unordered_map<std::string_view, std::uint32_t> ids_;
};

// The snapshots of the states waiting to be expanded. Up to `memoryBytes` they are kept in
// memory; beyond it they go to an unnamed temporary file (gone with the process), so a
// breadth-first search with a wide frontier is bounded by the disk, not the memory.
class SnapshotQueue {
  public:
    explicit SnapshotQueue(std::size_t memoryBytes = std::size_t(1) << 30) : cap_(memoryBytes) {}
    ~SnapshotQueue();
    SnapshotQueue(const SnapshotQueue&) = delete;
    SnapshotQueue& operator=(const SnapshotQueue&) = delete;

    void put(long long state, std::string snap);
    // The snapshot kept for `state`, taken out of the queue; empty when there is none (or the
    // file could not be read back, which the caller treats like a state to be replayed).
    std::string take(long long state);
    void drop(long long state);

    std::size_t spilledBytes() const { return spilled_; } // written to the file, in all

  private:
    struct Spilled {
        long long offset;
        std::uint32_t size;
    };
    std::size_t cap_;
    std::size_t inMemory_ = 0;
    std::size_t spilled_ = 0;
    std::unordered_map<long long, std::string> memory_;
    std::unordered_map<long long, Spilled> disk_;
    std::FILE* file_ = nullptr;
    bool fileFailed_ = false;
};

} // namespace bh
