// The progress store on disk: one small JSON file per named store in a directory of its own.
// A save writes a synced temporary file and renames it over the record, so a kill or a power
// cut in the middle of a save leaves the old record or the new one, never a torn file.
#pragma once

#include "services.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace bh {

class FileStore : public Store {
  public:
    // Files bigger than this are not progress records; they are treated as broken.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // `dir` need not exist yet; it is created by the first save. Problems are reported on `log`,
    // each kind once, and never stop the game.
    FileStore(std::string dir, std::ostream& log);

    // The record's path, empty until a usable name was opened.
    const std::string& path() const { return path_; }

  protected:
    // Replaces the values in memory with those of `<dir>/<name>.json`. A missing file gives no
    // values; an unreadable or malformed one also gives none and is renamed aside to
    // `<name>.json.broken-N` so a later save cannot destroy it. `name` is a plain file name
    // (letters, digits, '-', '_'); any other name leaves the store in memory only.
    void doOpen(const std::string& name) override;
    bool doFlush() override;

    // Runs when the temporary file is complete and synced, just before it replaces the record:
    // the most fragile moment of a save, where tests stop a process to show nothing is lost.
    virtual void beforeReplace(const std::string& tmpPath) { (void)tmpPath; }

  private:
    void load();
    void setAside(const std::string& reason);
    bool fail(const std::string& reason);

    std::string dir_;
    std::ostream& log_;
    std::string path_;
    bool warnedMemoryOnly_ = false;
};

} // namespace bh
