// The raster files: "BHR1", width and height, then the RGBA rows. Written to a temporary name
// and renamed, so a reader never sees half a file and two writers never mix theirs.
#include "raster_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace bh {

namespace fs = std::filesystem;

namespace {

// Names files that outlive the process, so it must give the same result in each run, which
// std::hash does not promise. Changing it orphans the rasters already on disk.
std::uint64_t fnv(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned, so a byte such as 0xC3 enters as 195 on platforms where char is signed too.
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Compared by loadBands(); change it together with the layout so that older files are refused
// instead of misread.
constexpr char kMagic[4] = {'B', 'H', 'R', '1'};

} // namespace

std::string RasterDisk::defaultDir() {
    fs::path base;
    // A variable that is set but empty counts as unset.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
        base = x;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".cache";
    else
        return {};
    std::error_code ec;
    fs::path dir = base / "brimhollow" / "art";
    fs::create_directories(dir, ec);
    // A folder that already exists is no error; one that cannot be made gives an empty path.
    return ec ? std::string() : dir.string();
}

// The name comes from the SVG's content, not its file name, so edited art gets a new raster. The
// longest name is 44 characters, which fits the buffer.
std::string RasterDisk::path(const std::string& svg, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raw", static_cast<unsigned long long>(fnv(svg)),
                  w, h);
    return dir_ + "/" + name;
}

bool RasterDisk::has(const std::string& svg, int w, int h) const {
    std::error_code ec;
    return on() && fs::exists(path(svg, w, h), ec);
}

bool RasterDisk::loadBands(const std::string& svg, int w, int h, const Band& band) const {
    if (!on() || w <= 0 || h <= 0) return false;
    std::ifstream in(path(svg, w, h), std::ios::binary);
    if (!in) return false;
    char magic[4];
    std::int32_t fw = 0, fh = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&fw), 4);
    in.read(reinterpret_cast<char*>(&fh), 4);
    // The sizes are stored in the machine's own byte order, so the files are meant for the machine
    // that wrote them.
    if (!in || std::memcmp(magic, kMagic, 4) != 0 || fw != w || fh != h) return false;
    const std::size_t row = std::size_t(w) * 4;
    // A file cut short is not to be trusted, and is found out before any of it is used.
    const std::streamoff start = in.tellg();
    in.seekg(0, std::ios::end);
    // For 100 x 50, at least 20,000 bytes must follow the 12-byte header. Checking first means no
    // band goes out from a file already too short.
    if (!in || in.tellg() - start < std::streamoff(row * std::size_t(h))) return false;
    in.seekg(start);
    // One buffer serves all bands, so `band` must use or copy the rows before it returns.
    std::vector<std::uint8_t> buf(row * std::size_t(std::min(h, kBandRows)));
    for (int y = 0; y < h; y += kBandRows) {
        // The last band may be shorter than kBandRows.
        const int n = std::min(kBandRows, h - y);
        if (!in.read(reinterpret_cast<char*>(buf.data()), std::streamsize(row * std::size_t(n))))
            return false;
        if (!band(buf.data(), y, n)) return false;
    }
    return true;
}

SDL_Surface* RasterDisk::load(const std::string& svg, int w, int h) const {
    SDL_Surface* s = nullptr;
    const bool whole = loadBands(svg, w, h, [&](const std::uint8_t* rows, int y, int n) {
        if (!s) s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        // Copied row by row because the surface's pitch may exceed w * 4, while the file has no
        // padding.
        for (int i = 0; i < n; ++i)
            std::memcpy(static_cast<char*>(s->pixels) + std::size_t(y + i) * s->pitch,
                        rows + std::size_t(i) * w * 4, std::size_t(w) * 4);
        return true;
    });
    if (!whole && s) {
        SDL_FreeSurface(s);
        s = nullptr;
    }
    return s;
}

void RasterDisk::save(const std::string& svg, int w, int h, SDL_Surface* s) const {
    // A null surface is accepted and ignored; loop() relies on this when the raster function
    // fails.
    if (!on() || !s || s->w != w || s->h != h || s->format->format != SDL_PIXELFORMAT_RGBA32)
        return;
    const std::string file = path(svg, w, h);
    // Process and thread are both in the name because the main thread, the worker and another
    // running game may save the same raster at once.
    const std::string tmp =
        file + "." + std::to_string(getpid()) + "." +
        std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        const std::int32_t fw = w, fh = h;
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&fw), 4);
        out.write(reinterpret_cast<const char*>(&fh), 4);
        for (int y = 0; y < h; ++y)
            out.write(static_cast<const char*>(s->pixels) + std::size_t(y) * s->pitch,
                      std::size_t(w) * 4);
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    std::error_code ec;
    // The temporary file is in the same folder, so the rename replaces the target in one step;
    // when it fails the temporary file is removed.
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
}

// loop() may run before this constructor returns, so thread_ has to be declared after the members
// it uses.
RasterWorker::RasterWorker(const RasterDisk& disk, RasterFn fn, Uint32 wakeEvent)
    : disk_(disk), fn_(std::move(fn)), wake_(wakeEvent), thread_([this] { loop(); }) {}

RasterWorker::~RasterWorker() {
    {
        // Setting stop_ under the lock keeps the thread from missing it between its test and its
        // wait. Waiting jobs are dropped, but a raster in progress is finished before join()
        // returns.
        std::lock_guard<std::mutex> l(m_);
        stop_ = true;
        jobs_.clear();
    }
    cv_.notify_all();
    thread_.join();
}

// These keys stay within one process, so std::hash is enough here.
std::string RasterWorker::keyOf(const std::string& svg, int w, int h) {
    return std::to_string(std::hash<std::string>{}(svg)) + "|" + std::to_string(w) + "x" +
           std::to_string(h);
}

void RasterWorker::request(const std::string& svg, int w, int h, bool urgent) {
    {
        std::lock_guard<std::mutex> l(m_);
        // A key stays in asked_ after its job is done, so asking again for finished art queues
        // nothing.
        if (!asked_.insert(keyOf(svg, w, h)).second) {
            if (!urgent) return;
            // Wanted now after all: move it to the front if it is still waiting.
            for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
                if (it->w == w && it->h == h && it->svg == svg) {
                    Job j = std::move(*it);
                    jobs_.erase(it);
                    jobs_.push_front(std::move(j));
                    // The erase invalidated the iterator, so the search has to end here. A job
                    // that is already running is not in the queue and is left alone.
                    break;
                }
            return;
        }
        // The latest urgent job goes first: with A and B waiting, an urgent C gives C, A, B.
        if (urgent)
            jobs_.push_front({svg, w, h});
        else
            jobs_.push_back({svg, w, h});
    }
    cv_.notify_one();
}

bool RasterWorker::ready(const std::string& svg, int w, int h) {
    std::lock_guard<std::mutex> l(m_);
    // Means the job has ended, not that it succeeded; ArtCache::ready() combines it with a failed
    // disk load to see that the worker gave up.
    return done_.count(keyOf(svg, w, h)) > 0;
}

void RasterWorker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> l(m_);
            cv_.wait(l, [this] { return stop_ || !jobs_.empty(); });
            // Leaves the loop instead of returning, so that the clean-up at the end still runs.
            if (stop_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // An earlier run may have left the file already. The lock is not held while rasterising
        // and saving, so request() and ready() do not block the main thread for that long.
        if (!disk_.has(job.svg, job.w, job.h)) {
            SDL_Surface* s = fn_(job.svg, job.w, job.h);
            disk_.save(job.svg, job.w, job.h, s);
            if (s) SDL_FreeSurface(s);
        }
        {
            std::lock_guard<std::mutex> l(m_);
            // Recorded after the save and before the event, so whoever reacts to the event finds
            // both the file, if there is one, and the finished mark.
            done_.insert(keyOf(job.svg, job.w, job.h));
        }
        // 0 means that no event is wanted.
        if (wake_) {
            SDL_Event e{};
            e.type = wake_;
            SDL_PushEvent(&e);
        }
    }
    // Not a thread SDL made: what SDL keeps for it (the last error, set by art that could not
    // be read) is freed here or never.
    SDL_TLSCleanup();
}

} // namespace bh
