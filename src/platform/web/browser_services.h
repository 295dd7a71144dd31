// What the browser gives the game in place of the desktop's services: outside pages opened in
// a new tab, and saves made lasting by copying the progress folder into the browser's
// IndexedDB once each record is in place.
#pragma once

#include "platform/file_store.h"
#include "platform/services.h"

#include <iosfwd>
#include <string>

namespace bh {

// The folder whose files the page keeps in IndexedDB (mounted before the program starts).
inline const char* const kBrowserStoreDir = "/persist";

// Opens an (already checked) http or https address in a new tab that cannot reach back into
// the game's page.
class WebBrowser : public Browser {
  protected:
    void doOpen(const std::string& url) override;
};

// A save as on the desktop (temporary file, sync, rename); where the desktop syncs the folder,
// the browser copies the folder to IndexedDB in one transaction, so a reload or a closed tab
// leaves either the previous record or the new one there. Copies never overlap: a save made
// while one is being written is copied when it has finished.
class WebSaveOps : public SaveOps {
  public:
    int syncFolder(int fd) override;
};

} // namespace bh
