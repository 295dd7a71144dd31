// The progress store on disk: one small JSON file per named store in a directory of its own.
// A save writes a synced temporary file under a name of its own and renames it over the record,
// so a kill or a power cut in the middle of a save leaves the old record or the new one, and two
// copies of the game saving at once each install one whole record (the last one wins).
#pragma once

#include "services.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <sys/types.h>

namespace bh {

// The system calls a save makes, one function each, so that a test can fail or stop any step.
// Each returns what the POSIX call returns and sets errno the same way.
class SaveOps {
  public:
    virtual ~SaveOps() = default;
    virtual int createNew(const std::string& path); // write only, fails with EEXIST if present
    virtual ssize_t write(int fd, const char* data, std::size_t n);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int openFolder(const std::string& path);
    virtual int syncFolder(int fd);

    static SaveOps& system();
};

class FileStore : public Store {
  public:
    // Files bigger than this are not progress records; they are treated as broken.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // `dir` need not exist yet; it is created by the first save. Problems are reported on `log`,
    // each kind once, and never stop the game.
    FileStore(std::string dir, std::ostream& log, SaveOps& ops = SaveOps::system());

    // The record's path, empty until a usable name was opened.
    const std::string& path() const { return path_; }

  protected:
    // Replaces the values in memory with those of `<dir>/<name>.json`. A missing file gives no
    // values; an unreadable or malformed one also gives none and is renamed aside to
    // `<name>.json.broken-N` so a later save cannot destroy it. Temporary files left by a run
    // that was killed while saving are removed. `name` is a plain file name (letters, digits,
    // '-', '_'); any other name leaves the store in memory only.
    void doOpen(const std::string& name) override;
    // True once the new record is in place, even when the folder could not be synced after it.
    bool doFlush() override;

  private:
    void load();
    void removeStaleTemporaries() const;
    void setAside(const std::string& reason);
    bool fail(const std::string& reason);
    bool savedButNotSynced(const std::string& reason);
    int createTemporary(std::string& tmp);

    std::string dir_;
    std::ostream& log_;
    SaveOps& ops_;
    std::string path_;
    bool warnedMemoryOnly_ = false;
    bool warnedNotSynced_ = false;
};

} // namespace bh
