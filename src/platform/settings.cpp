// Reads the game's settings file. It is strict on purpose: a misspelt key or a list of four
// walkthrough pages is a packaging mistake that should stop the start with a clear message,
// not leave a link silently dead.
#include "settings.h"

#include "services.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace bh {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

[[noreturn]] void reject(const std::string& path, const std::string& reason) {
    throw std::runtime_error(path + ": " + reason);
}

std::string readFile(const std::string& path) {
    // O_NONBLOCK: a FIFO or a device given as the settings must not hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) reject(path, std::string("cannot open: ") + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) reject(path, std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) reject(path, "not a regular file");
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) reject(path, std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) return text;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxSettingsBytes) reject(path, "larger than 64 KiB");
    }
}

// nlohmann's messages start with "[json.exception.parse_error.101] ", which helps nobody.
std::string parseMessage(const Json::exception& e) {
    std::string_view what = e.what();
    std::size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
    return std::string(what);
}

std::string address(const std::string& path, const Json& j, const std::string& what) {
    if (!j.is_string()) reject(path, what + " must be a string");
    std::string url = j.get<std::string>();
    // Empty means "no link"; the browser refuses it like any other bad address.
    if (!url.empty() && !isSafeWebAddress(url)) reject(path, what + " is not an http(s) address");
    return url;
}

std::string text(const std::string& path, const Json& j, const std::string& what) {
    if (!j.is_string()) reject(path, what + " must be a string");
    return j.get<std::string>();
}

} // namespace

Settings loadSettings(const std::string& path, const Settings& base) {
    const std::string raw = readFile(path);
    Json doc;
    try {
        doc = Json::parse(raw);
    } catch (const Json::exception& e) {
        // A parse error, or a number too large for a double (out of range).
        reject(path, "not valid JSON: " + parseMessage(e));
    }
    if (!doc.is_object()) reject(path, "the settings must be a JSON object");

    Settings out = base;
    for (const auto& [key, j] : doc.items()) {
        if (key == "appStoreUrl") {
            out.appStoreUrl = address(path, j, key);
        } else if (key == "makerStoreUrl") {
            out.makerStoreUrl = address(path, j, key);
        } else if (key == "walkthroughUrls") {
            const std::size_t want = out.walkthroughUrls.size();
            if (!j.is_array())
                reject(path, key + " must be an array of " + std::to_string(want) + " addresses");
            if (j.size() != want)
                reject(path, key + " must hold " + std::to_string(want) + " addresses, not " +
                                 std::to_string(j.size()));
            for (std::size_t i = 0; i < want; ++i)
                out.walkthroughUrls[i] = address(path, j[i], key + "[" + std::to_string(i) + "]");
        } else if (key == "adAppId") {
            out.adAppId = text(path, j, key);
        } else if (key == "adBannerUnit") {
            out.adBannerUnit = text(path, j, key);
        } else if (key == "adInterstitialUnit") {
            out.adInterstitialUnit = text(path, j, key);
        } else {
            reject(path, "unknown key \"" + key + "\"");
        }
    }
    return out;
}

} // namespace bh
