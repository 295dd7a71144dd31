// The progress store on disk. POSIX calls are used directly because the save needs fsync on the
// file and on its directory, which the standard streams cannot do; the load refuses anything
// that is not a small regular file so a damaged or hostile record cannot hang or flood the game.
#include "file_store.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <variant>

namespace bh {

namespace {

using Json = nlohmann::json;

std::string errorText(int err) {
    return std::strerror(err);
}

// Runs a system call again while a signal interrupts it.
template <class F> auto retried(F call) {
    for (;;) {
        auto r = call();
        if (r >= 0 || errno != EINTR) return r;
    }
}

// Closes a descriptor on every path out of a function.
class Fd {
  public:
    Fd(SaveOps& ops, int fd) : ops_(ops), fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ops_.close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, because close can report a write error that would otherwise be lost. Linux
    // releases the descriptor even when close fails, so it is never closed twice.
    int close() {
        int r = ops_.close(fd_);
        fd_ = -1;
        return r;
    }

  private:
    SaveOps& ops_;
    int fd_;
};

// The process that owns a temporary file `<record>.tmp-PID-N`, or 0 for a name of another kind.
pid_t temporaryOwner(const std::string& record, const std::string& file) {
    const std::string prefix = record + ".tmp-";
    if (file.size() <= prefix.size() || file.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = file.substr(prefix.size());
    auto dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 9) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
    return static_cast<pid_t>(std::stol(rest.substr(0, dash)));
}

struct ReadOutcome {
    enum Kind { Ok, Absent, Broken } kind = Absent;
    std::string text;   // the file, when Ok
    std::string reason; // why it is broken
};

ReadOutcome readRecord(const std::string& path) {
    // O_NONBLOCK: a FIFO planted in place of the record must not block the start of the game.
    Fd fd(SaveOps::system(), ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        int err = errno;
        // ENOTDIR: a part of the directory is a file, so there is no record either.
        if (err == ENOENT || err == ENOTDIR) return {ReadOutcome::Absent, {}, {}};
        return {ReadOutcome::Broken, {}, "cannot open it: " + errorText(err)};
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return {ReadOutcome::Broken, {}, errorText(errno)};
    if (!S_ISREG(st.st_mode)) return {ReadOutcome::Broken, {}, "it is not a regular file"};
    const std::string tooBig = "it is larger than 1 MiB";
    if (static_cast<std::uintmax_t>(st.st_size) > FileStore::kMaxFileBytes)
        return {ReadOutcome::Broken, {}, tooBig};

    // The size is checked again while reading, in case the file grows under us.
    std::string text;
    char buf[16 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {ReadOutcome::Broken, {}, "cannot read it: " + errorText(errno)};
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > FileStore::kMaxFileBytes) return {ReadOutcome::Broken, {}, tooBig};
    }
    return {ReadOutcome::Ok, std::move(text), {}};
}

// JSON's own types map onto Value's; anything else has no meaning in a progress record.
std::optional<Value> toValue(const Json& j) {
    switch (j.type()) {
    case Json::value_t::boolean:
        return Value(j.get<bool>());
    case Json::value_t::number_integer:
        return Value(j.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return Value(static_cast<std::int64_t>(u));
    }
    case Json::value_t::number_float:
        return Value(j.get<double>());
    case Json::value_t::string:
        return Value(j.get<std::string>());
    default:
        return std::nullopt;
    }
}

bool writeAll(SaveOps& ops, int fd, const std::string& text, int& err) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = retried([&] { return ops.write(fd, text.data() + done, text.size() - done); });
        if (n < 0) {
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

} // namespace

int SaveOps::createNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}
ssize_t SaveOps::write(int fd, const char* data, std::size_t n) {
    return ::write(fd, data, n);
}
int SaveOps::sync(int fd) {
    return ::fsync(fd);
}
int SaveOps::close(int fd) {
    return ::close(fd);
}
int SaveOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int SaveOps::openFolder(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}
int SaveOps::syncFolder(int fd) {
    return ::fsync(fd);
}
SaveOps& SaveOps::system() {
    static SaveOps ops;
    return ops;
}

FileStore::FileStore(std::string dir, std::ostream& log, SaveOps& ops)
    : dir_(std::move(dir)), log_(log), ops_(ops) {}

void FileStore::doOpen(const std::string& name) {
    values_.clear();
    path_.clear();
    if (!isPlainName(name)) {
        fail("\"" + name + "\" is not a usable store name");
        return;
    }
    path_ = (std::filesystem::path(dir_) / (name + ".json")).string();
    removeStaleTemporaries();
    load();
}

// A temporary file outlives its save only when the saving process was killed. One whose process
// still runs belongs to another copy of the game in the middle of a save and is left alone; one
// with this process's number is stale too, since nothing of ours is saving while we open.
void FileStore::removeStaleTemporaries() const {
    const std::string record = std::filesystem::path(path_).filename().string();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_.empty() ? "." : dir_, ec)) {
        const std::string file = e.path().filename().string();
        pid_t owner = temporaryOwner(record, file);
        bool stale = file == record + ".tmp"; // the one shared name of earlier versions
        if (owner > 0) stale = owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH);
        if (stale) ::unlink(e.path().c_str());
    }
}

void FileStore::load() {
    ReadOutcome got = readRecord(path_);
    if (got.kind == ReadOutcome::Absent) return;
    if (got.kind == ReadOutcome::Broken) {
        setAside(got.reason);
        return;
    }
    Json doc = Json::parse(got.text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        setAside(got.text.empty() ? "it is empty" : "it is not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        setAside(std::string("it holds a JSON ") + doc.type_name() + ", not an object");
        return;
    }
    for (const auto& [key, j] : doc.items()) {
        if (auto v = toValue(j))
            values_[key] = std::move(*v);
        else
            log_ << "progress store " << path_ << ": dropped \"" << key << "\" (JSON "
                 << j.type_name() << " is not a progress value)\n";
    }
}

void FileStore::setAside(const std::string& reason) {
    log_ << "progress store " << path_ << " could not be used (" << reason
         << "); starting without saved progress";
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = path_ + ".broken-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path_.c_str(), aside.c_str()) == 0)
            log_ << ", the file is kept as " << aside << "\n";
        else
            log_ << ", and it could not be moved aside: " << errorText(errno) << "\n";
        return;
    }
    log_ << ", and it could not be moved aside: too many broken copies already\n";
}

bool FileStore::fail(const std::string& reason) {
    if (!warnedMemoryOnly_) {
        log_ << "progress is kept in memory only for this run: " << reason << "\n";
        warnedMemoryOnly_ = true;
    }
    return false;
}

bool FileStore::savedButNotSynced(const std::string& reason) {
    if (!warnedNotSynced_) {
        log_ << "progress store " << path_
             << " was saved, but it may not survive a power cut: " << reason << "\n";
        warnedNotSynced_ = true;
    }
    return true;
}

int FileStore::createTemporary(std::string& tmp) {
    static unsigned saves = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path_ + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++saves);
        int fd = retried([&] { return ops_.createNew(tmp); });
        // EEXIST: a file left by a killed run whose process number this process now has.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool FileStore::doFlush() {
    if (path_.empty()) return fail("no store was opened");

    Json doc = Json::object();
    for (const auto& entry : values_) {
        const std::string& key = entry.first; // named apart: clang 14 cannot capture a binding
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, double>) {
                    // JSON has no NaN or infinity; writing null would lose the key silently.
                    if (!std::isfinite(x)) {
                        log_ << "progress store " << path_ << ": \"" << key
                             << "\" is not a finite number and is not saved\n";
                        return;
                    }
                }
                doc[key] = x;
            },
            entry.second);
    }
    // Invalid UTF-8 in a text value is replaced rather than making the save throw.
    const std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code ec;
    std::filesystem::create_directories(dir_.empty() ? "." : dir_, ec);
    if (ec) return fail("cannot create " + dir_ + ": " + ec.message());

    std::string tmp;
    {
        Fd fd(ops_, createTemporary(tmp));
        if (fd.get() < 0) return fail("cannot write " + tmp + ": " + errorText(errno));
        int err = 0;
        bool ok = writeAll(ops_, fd.get(), text, err);
        if (ok && retried([&] { return ops_.sync(fd.get()); }) != 0) ok = false, err = errno;
        // An interrupted close has still closed, and the bytes are already synced.
        if (ok && fd.close() != 0 && errno != EINTR) ok = false, err = errno;
        if (!ok) {
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp + ": " + errorText(err));
        }
    }

    if (retried([&] { return ops_.rename(tmp, path_); }) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path_ + ": " + errorText(err));
    }

    // From here the new record is in place; it is durable only once the folder's entry is on
    // disk too. Some file systems cannot sync a folder at all (EINVAL); that is no loss there.
    const std::string folder = dir_.empty() ? "." : dir_;
    Fd dirFd(ops_, retried([&] { return ops_.openFolder(folder); }));
    if (dirFd.get() < 0)
        return savedButNotSynced("cannot open " + folder + ": " + errorText(errno));
    if (retried([&] { return ops_.syncFolder(dirFd.get()); }) != 0 && errno != EINVAL &&
        errno != ENOTSUP)
        return savedButNotSynced("cannot sync " + folder + ": " + errorText(errno));
    return true;
}

} // namespace bh
