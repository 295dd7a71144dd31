// Named typed fields: bound members, computed getters and owned values (flags).
#include "fields.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace bh {

namespace {
// Keeps fields by name in one sorted map, in three kinds: bound ones read and write a C++ member
// through a pointer, computed ones have only a getter, and owned ones hold their value in the map.
// Reads first look at the owned mark, because an owned field has no getter to call. Writing an
// unknown name creates an owned field, and only owned fields are ever removed. A bound member must
// outlive its use through the registry.
bool truthy(const Value& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    if (auto n = asNumber(v)) return *n != 0;
    return !std::get<std::string>(v).empty();
}
} // namespace

void FieldRegistry::bind(const std::string& name, bool* p) {
    // Binding a name again replaces whatever stood under it, including an owned value set earlier.
    fields_[name] = {[p] { return Value{*p}; }, [p](const Value& v) { *p = truthy(v); }, false, {}};
}
void FieldRegistry::bind(const std::string& name, int* p) {
    fields_[name] = {[p] { return Value{static_cast<std::int64_t>(*p)}; },
                     [p](const Value& v) {
                         // Converting a value outside int's range is undefined: clamp it, and
                         // leave the field alone for NaN.
                         auto n = asNumber(v);
                         // Past this check 2.9 becomes 2, -2.9 becomes -2 and 3e9 becomes
                         // 2147483647.
                         if (!n || std::isnan(*n)) return;
                         *p = static_cast<int>(
                             std::clamp(std::trunc(*n), double(INT_MIN), double(INT_MAX)));
                     },
                     false,
                     {}};
}
void FieldRegistry::bind(const std::string& name, double* p) {
    fields_[name] = {[p] { return Value{*p}; },
                     [p](const Value& v) {
                         // A value with no number in it leaves the member as it was. Unlike the
                         // int binding, this one stores NaN.
                         if (auto n = asNumber(v)) *p = *n;
                     },
                     false,
                     {}};
}
void FieldRegistry::bind(const std::string& name, std::string* p) {
    fields_[name] = {[p] { return Value{*p}; }, [p](const Value& v) { *p = toText(v); }, false, {}};
}
void FieldRegistry::bindGetter(const std::string& name, std::function<Value()> get) {
    // The empty setter is what makes the field read-only: set() and assign() test for it and drop
    // the write silently.
    fields_[name] = {std::move(get), {}, false, {}};
}

std::optional<Value> FieldRegistry::get(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    if (it->second.owned) return it->second.value;
    return it->second.get();
}

std::optional<double> FieldRegistry::number(std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return std::nullopt;
    if (it->second.owned) return asNumber(it->second.value);
    return asNumber(it->second.get());
}

void FieldRegistry::set(const std::string& name, const Value& v) {
    auto it = fields_.find(name);
    if (it == fields_.end()) {
        // Creates an owned field of whatever type the value has; a later write may change that
        // type.
        fields_[name] = {{}, {}, true, v};
        return;
    }
    if (it->second.owned)
        it->second.value = v;
    else if (it->second.set)
        it->second.set(v);
}

void FieldRegistry::erase(const std::string& name) {
    auto it = fields_.find(name);
    if (it != fields_.end() && it->second.owned) fields_.erase(it);
}

void FieldRegistry::assign(const std::vector<std::pair<std::string, Value>>& sorted) {
    auto put = [](Field& f, const Value& v) {
        if (f.owned)
            f.value = v;
        else if (f.set)
            f.set(v);
    };
    // Walks the map and the list side by side. With owned a and c in the map and b and c in the
    // list, a is erased, b is inserted before c, and c is set.
    auto it = fields_.begin();
    for (const auto& [name, v] : sorted) {
        while (it != fields_.end() && it->first < name)
            it = it->second.owned ? fields_.erase(it) : std::next(it);
        if (it != fields_.end() && it->first == name) {
            put(it->second, v);
            // Also catches a name listed twice: the walk has already passed it, so the later value
            // wins.
            ++it;
        } else if (auto there = fields_.find(name); there != fields_.end()) {
            put(there->second, v); // out of order: a list not sorted after all
        } else {
            // The new field lands just before the iterator, so the final sweep can't erase it.
            fields_.emplace_hint(it, name, Field{{}, {}, true, v});
        }
    }
    // Owned fields after the last listed name are missing from the list too. An empty list
    // therefore clears all owned fields and keeps the others.
    while (it != fields_.end())
        it = it->second.owned ? fields_.erase(it) : std::next(it);
}

bool FieldRegistry::owned(const std::string& name) const {
    auto it = fields_.find(name);
    return it != fields_.end() && it->second.owned;
}

bool FieldRegistry::flag(std::string_view name) const {
    auto v = get(name);
    if (!v) return false;
    auto b = std::get_if<bool>(&*v);
    // Only a real boolean counts: a field holding the number 1 reads as false here, though writing
    // 1 to a bound bool makes it true.
    return b && *b;
}

std::vector<std::string> FieldRegistry::setFlags() const {
    std::vector<std::string> out;
    for (auto& [n, f] : fields_) {
        // Computed fields are evaluated too, so their getters run on each call.
        Value v = f.owned ? f.value : f.get();
        if (auto b = std::get_if<bool>(&v); b && *b) out.push_back(n);
    }
    return out;
}

std::vector<std::string> FieldRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : fields_)
        out.push_back(n);
    return out;
}

} // namespace bh
