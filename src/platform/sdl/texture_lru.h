// Textures kept between frames under a memory budget. Art is rasterised at the size it is
// shown, so a scale animation would otherwise leave a texture behind for every frame of it.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace bh {

struct CachedTexture {
    SDL_Texture* tex = nullptr; // null: a remembered failure
    int w = 0, h = 0;
    int padX = 0, padY = 0; // halos: how far the texture reaches past the art on each side
    bool opaque = false;    // every pixel fully covered: drawn without blending
};

class TextureLru {
  public:
    explicit TextureLru(std::size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureLru() { clear(); }
    TextureLru(const TextureLru&) = delete;
    TextureLru& operator=(const TextureLru&) = delete;

    // The entry for key, marked as used this frame; null when absent.
    const CachedTexture* find(const std::string& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.lastUsed = frame_;
        return &it->second.value;
    }
    // Whether key is kept, without counting as a use.
    bool contains(const std::string& key) const { return map_.count(key) != 0; }
    // The entry for key without marking it used.
    const CachedTexture* peek(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? nullptr : &it->second.value;
    }
    const CachedTexture& put(const std::string& key, CachedTexture v) {
        auto& e = map_[key];
        if (e.value.tex) drop(e);
        e.value = v;
        e.lastUsed = frame_;
        bytes_ += bytesOf(v);
        return e.value;
    }
    // Once over budget, frees what went unused longest, but nothing used this frame.
    void endFrame() {
        while (bytes_ > budget_) {
            auto oldest = map_.end();
            for (auto it = map_.begin(); it != map_.end(); ++it)
                if (it->second.lastUsed < frame_ &&
                    (oldest == map_.end() || it->second.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            if (oldest == map_.end()) break;
            drop(oldest->second);
            map_.erase(oldest);
        }
        ++frame_;
    }
    void clear() {
        for (auto& [k, e] : map_)
            drop(e);
        map_.clear();
        bytes_ = 0;
    }
    // Takes effect at the next endFrame.
    void setBudget(std::size_t budgetBytes) { budget_ = budgetBytes; }
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return map_.size(); }

  private:
    struct Entry {
        CachedTexture value;
        std::uint64_t lastUsed = 0;
    };
    static std::size_t bytesOf(const CachedTexture& v) {
        return v.tex ? std::size_t(v.w) * std::size_t(v.h) * 4 : 0;
    }
    void drop(Entry& e) {
        if (e.value.tex) {
            bytes_ -= bytesOf(e.value);
            SDL_DestroyTexture(e.value.tex);
            e.value.tex = nullptr;
        }
    }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::unordered_map<std::string, Entry> map_;
};

} // namespace bh
