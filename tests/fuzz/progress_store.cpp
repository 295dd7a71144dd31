// Fuzzes the progress store's reader with whatever a damaged or hostile record may hold. Besides
// not crashing, whatever it accepts must come back unchanged through a save and a fresh start.
#include "fuzz_support.h"
#include "platform/file_store.h"

#include <cstdint>
#include <sstream>

namespace {

// Syncing every input to disk would only make the fuzzer slow; what it checks is the reading.
class NoSync : public bh::SaveOps {
  public:
    int sync(int) override { return 0; }
    int syncFolder(int) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = bh::fuzz::scratch() / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    bh::fuzz::writeFile(dir / "Doors.json", reinterpret_cast<const char*>(data), size);

    NoSync ops;
    std::ostringstream log;
    bh::FileStore store(dir.string(), log, ops);
    store.open("Doors");
    const auto loaded = store.values();
    BH_FUZZ_CHECK(store.flush());

    bh::FileStore again(dir.string(), log, ops);
    again.open("Doors");
    BH_FUZZ_CHECK(again.values() == loaded);
    return 0;
}
