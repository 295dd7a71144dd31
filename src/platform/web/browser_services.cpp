// The browser's outside links and lasting saves; the JavaScript halves live in storage.js.
#include "browser_services.h"

#include <emscripten.h>

namespace bh {

void WebBrowser::doOpen(const std::string& url) {
    // noopener: the new page gets no handle on this one and cannot navigate it away.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
}

int WebSaveOps::syncFolder(int /*fd*/) {
    // The copy finishes after this returns; a failure is said on the console by storage.js.
    EM_ASM({
        if (Module.bhPersist) Module.bhPersist();
    });
    return 0;
}

} // namespace bh
