// Rasterised art kept out of the main thread's way: on disk between runs (the user's cache
// folder, keyed by the SVG's content hash and the pixel size), and made ahead of need by one
// worker thread that only writes the disk; the main thread loads and uploads what it shows.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace bh {

class RasterDisk {
  public:
    // $XDG_CACHE_HOME/brimhollow/art, else ~/.cache/brimhollow/art; empty when neither exists.
    static std::string defaultDir();

    explicit RasterDisk(std::string dir = {}) : dir_(std::move(dir)) {}
    bool on() const { return !dir_.empty(); }
    bool has(const std::string& svg, int w, int h) const;
    SDL_Surface* load(const std::string& svg, int w, int h) const; // RGBA32, or null
    // The same raster read in bands of kBandRows rows (the last may be shorter), so a picture
    // can go to its texture without a whole copy of it in memory: `band` gets rows y .. y+n-1,
    // packed RGBA, and is first called only once the file is known to be whole. False when
    // there is no such raster, it is cut short, or `band` said false.
    static constexpr int kBandRows = 32;
    using Band = std::function<bool(const std::uint8_t* rows, int y, int n)>;
    bool loadBands(const std::string& svg, int w, int h, const Band& band) const;
    void save(const std::string& svg, int w, int h, SDL_Surface* s) const; // best effort

  private:
    std::string path(const std::string& svg, int w, int h) const;
    std::string dir_;
};

// Thread-safe: the worker calls it with a copy of the SVG text.
using RasterFn = std::function<SDL_Surface*(const std::string& svg, int w, int h)>;

class RasterWorker {
  public:
    // `wakeEvent` (an SDL user event type, 0 for none) is pushed when a raster is on disk.
    RasterWorker(const RasterDisk& disk, RasterFn fn, Uint32 wakeEvent);
    ~RasterWorker();
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    // Queued once per svg and size; `urgent` jobs (shown now as a stand-in) go first.
    void request(const std::string& svg, int w, int h, bool urgent);
    // Whether that raster has been written since it was requested.
    bool ready(const std::string& svg, int w, int h);

  private:
    struct Job {
        std::string svg;
        int w = 0, h = 0;
    };
    static std::string keyOf(const std::string& svg, int w, int h);
    void loop();

    const RasterDisk& disk_;
    RasterFn fn_;
    Uint32 wake_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::set<std::string> asked_, done_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace bh
