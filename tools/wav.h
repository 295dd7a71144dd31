// Writing mono 16-bit PCM as a WAV file, shared by the tools that make the game's sounds.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tools {

inline void putLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// False when the file could not be written.
inline bool writeWav(const std::string& path, const std::vector<std::int16_t>& pcm, int rate) {
    std::ofstream f(path, std::ios::binary);
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    const std::uint32_t hz = static_cast<std::uint32_t>(rate);
    f.write("RIFF", 4);
    putLe(f, 36 + data, 4);
    f.write("WAVEfmt ", 8);
    putLe(f, 16, 4); // fmt chunk size
    putLe(f, 1, 2);  // PCM
    putLe(f, 1, 2);  // mono
    putLe(f, hz, 4);
    putLe(f, hz * 2, 4); // bytes per second
    putLe(f, 2, 2);      // bytes per frame
    putLe(f, 16, 2);     // bits per sample
    f.write("data", 4);
    putLe(f, data, 4);
    for (std::int16_t s : pcm)
        putLe(f, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(f);
}

} // namespace tools
