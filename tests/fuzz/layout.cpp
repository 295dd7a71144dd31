// Fuzzes the layout loader and then builds every class it accepted on a bare stage, as the
// game does when it places them: a bad layout may be refused, never crash or hang the start.
#include "fuzz_support.h"
#include "platform/stage.h"

#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bh::Stage stage;
    try {
        stage.library().loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const std::runtime_error&) {
        return 0;
    }
    std::vector<std::string> names;
    for (const auto& [name, def] : stage.library().classes())
        names.push_back(name);
    for (const auto& name : names)
        stage.create(name, &stage.root());
    return 0;
}
