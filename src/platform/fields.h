// Named, typed fields on clips: how levels and the shell expose flags and counters by name,
// so scene clips and the script driver can read and set them ("th5", "selectCnt").
#pragma once

#include "value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class FieldRegistry {
  public:
    // Binds a C++ member so reads and writes go straight to it.
    void bind(const std::string& name, bool* p);
    void bind(const std::string& name, int* p);
    void bind(const std::string& name, double* p);
    void bind(const std::string& name, std::string* p);
    // A computed, read-only field (the selected item's id, say).
    void bindGetter(const std::string& name, std::function<Value()> get);

    bool has(std::string_view name) const { return fields_.find(name) != fields_.end(); }
    std::optional<Value> get(std::string_view name) const;
    // The field read as a number (see asNumber), without copying its value; nullopt when
    // absent or not a number. Counters are read this way in every tap.
    std::optional<double> number(std::string_view name) const;
    // Sets a bound field (converted to its type) or creates/overwrites an owned one.
    void set(const std::string& name, const Value& v);
    // Forgets an owned field (a level put back to a moment before the field was made); bound
    // and computed fields stay.
    void erase(const std::string& name);
    bool owned(const std::string& name) const;

    // Flags: owned booleans that read false until set.
    bool flag(std::string_view name) const;
    void setFlag(const std::string& name, bool on = true) { set(name, Value{on}); }
    // Names of every boolean field that is true, sorted.
    std::vector<std::string> setFlags() const;
    std::vector<std::string> names() const;
    std::size_t size() const { return fields_.size(); }
    // Each field with its value, in name order, without a lookup per name: a search describes
    // and snapshots every clip's fields after every tap.
    template <typename F> void forEach(F&& f) const {
        for (const auto& [n, fd] : fields_)
            f(n, fd.owned ? fd.value : fd.get());
    }
    // The fields made to be `sorted` (name order, as forEach lists them): owned fields it lacks
    // are forgotten, the rest set, in one walk (a snapshot put back).
    void assign(const std::vector<std::pair<std::string, Value>>& sorted);

  private:
    struct Field {
        std::function<Value()> get;
        std::function<void(const Value&)> set; // empty for read-only
        bool owned = false;
        Value value;
    };
    std::map<std::string, Field, std::less<>> fields_; // found by a name's view, no copy
};

} // namespace bh
