// Reads the layout files: classes, frames, labels, per-frame art and timeline children.
// Errors name the file and the class so a broken layout is found at start-up, not in play.
#include "layout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bh {

using nlohmann::json;

namespace {

Rect readRect(const json& j, const std::string& where) {
    // All four values are checked before the first get, so a bad rectangle is reported with the
    // class it belongs to. Sizes of zero or less pass and give a Rect that counts as empty.
    if (!j.is_array() || j.size() != 4)
        throw std::runtime_error(where + ": a rectangle is [x, y, width, height]");
    for (auto& v : j)
        if (!v.is_number()) throw std::runtime_error(where + ": rectangle values must be numbers");
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
}

unsigned readColour(const json& j, const std::string& where) {
    if (j.is_number_unsigned()) return j.get<unsigned>();
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Six hex digits and nothing else: a partly read "#12345g" would be a different colour.
        auto hex = [](unsigned char ch) { return std::isxdigit(ch) != 0; };
        // The length is tested first, so the step past the '#' stays inside the string. "#ff8000"
        // loses its '#' and is read in base 16 as 0xFF8000.
        if (s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), hex))
            return static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    }
    throw std::runtime_error(where + ": a colour is \"#rrggbb\"");
}

ChildDef readChild(const json& j, const std::string& where) {
    ChildDef c;
    // An include entry stays a place holder with only its class name set. It must be the sole key
    // because resolveIncludes replaces the whole entry, and a position or frame span written
    // beside it would be lost.
    if (j.is_object() && j.contains("include")) {
        if (!j["include"].is_string() || j.size() != 1)
            throw std::runtime_error(where + ": an include is {\"include\": \"class\"} alone");
        c.include = j["include"].get<std::string>();
        return c;
    }
    // contains() is false on anything but an object, so a child written as a number or a string is
    // refused here too.
    if (!j.contains("name") || !j.contains("class"))
        throw std::runtime_error(where + ": a child needs \"name\" and \"class\"");
    c.name = j.at("name").get<std::string>();
    c.className = j.at("class").get<std::string>();
    std::string w = where + "." + c.name;
    c.x = j.value("x", 0.0);
    c.y = j.value("y", 0.0);
    // "scale" is only the default for the two axes. With "scale": 2 and "scaleX": 3 the child gets
    // scaleX 3 and scaleY 2.
    double s = j.value("scale", 1.0);
    c.scaleX = j.value("scaleX", s);
    c.scaleY = j.value("scaleY", s);
    c.alpha = j.value("alpha", 1.0);
    c.visible = j.value("visible", true);
    c.text = j.value("text", std::string{});
    if (j.contains("frames")) {
        const json& f = j["frames"];
        // A single number means that frame alone: 3 gives from 3 and to 3, and [2, 5] covers 2 to
        // 5 inclusive. Without "frames" the child keeps its defaults and stays from frame 1
        // onwards.
        if (f.is_number_integer()) {
            c.from = c.to = f.get<int>();
        } else if (f.is_array() && f.size() == 2 && f[0].is_number_integer() &&
                   f[1].is_number_integer()) {
            c.from = f[0].get<int>();
            c.to = f[1].get<int>();
        } else {
            throw std::runtime_error(w + ": \"frames\" is N or [first, last]");
        }
        if (c.from < 1 || c.to < c.from) throw std::runtime_error(w + ": bad frame span");
    }
    return c;
}

ClassDef readClass(const std::string& name, const json& j, const std::string& where) {
    ClassDef d;
    d.name = name;
    std::string w = where + ": " + name;
    // value() takes the default only when the key is absent; a value of the wrong type throws a
    // JSON exception. Nothing here catches it, because loadText and addFromText do so and put the
    // origin in front.
    d.frames = j.value("frames", 1);
    if (d.frames < 1) throw std::runtime_error(w + ": frames must be at least 1");
    if (j.contains("labels")) {
        for (auto& [label, frame] : j["labels"].items()) {
            int f = frame.get<int>();
            if (f < 1 || f > d.frames)
                throw std::runtime_error(w + ": label \"" + label + "\" is off the timeline");
            d.labels[label] = f;
        }
    }
    if (j.contains("bounds")) d.bounds = readRect(j["bounds"], w + ".bounds");
    std::optional<Rect> artRect;
    if (j.contains("artRect")) artRect = readRect(j["artRect"], w + ".artRect");
    // The rectangle for art given as a bare file name: "artRect" if present, otherwise the hit
    // area. It may still be unset here, which is an error only once an art entry needs it.
    if (!artRect) artRect = d.bounds;
    if (j.contains("art")) {
        const json& a = j["art"];
        auto one = [&](const json& e) {
            FrameArt fa;
            // A null entry keeps its place in the list with no picture, so the entries after it
            // still line up with their frames: [“a.svg”, null, “b.svg”] leaves frame 2 blank.
            if (e.is_null()) return fa;
            if (e.is_string()) {
                if (!artRect)
                    throw std::runtime_error(w + ": art without \"artRect\" or \"bounds\"");
                fa.svg = e.get<std::string>();
                fa.rect = *artRect;
            } else if (e.is_object()) {
                fa.svg = e.value("svg", std::string{});
                if (e.contains("rect"))
                    fa.rect = readRect(e["rect"], w + ".art");
                else if (artRect)
                    fa.rect = *artRect;
                else
                    throw std::runtime_error(w + ": art entry without a rect");
            } else {
                throw std::runtime_error(w + ": an art entry is a file name, {svg, rect} or null");
            }
            return fa;
        };
        if (a.is_array()) {
            for (auto& e : a)
                d.art.push_back(one(e));
        } else {
            // One picture for every frame.
            FrameArt fa = one(a);
            d.art.assign(d.frames, fa);
        }
        // Fewer entries than frames are allowed and leave the later frames without art. A single
        // picture was already copied once per frame, so only a list can fail here.
        if (static_cast<int>(d.art.size()) > d.frames)
            throw std::runtime_error(w + ": more art entries than frames");
    }
    if (j.contains("text")) {
        const json& t = j["text"];
        // Starts from the defaults of TextStyle, so an empty "text" object still gives the class a
        // text style.
        TextStyle s;
        s.size = t.value("size", s.size);
        if (t.contains("color")) s.color = readColour(t["color"], w + ".text.color");
        s.align = t.value("align", s.align);
        s.bold = t.value("bold", false);
        if (s.align != "left" && s.align != "center" && s.align != "right")
            throw std::runtime_error(w + ": text align is left, center or right");
        d.text = s;
    }
    d.buttonMode = j.value("buttonMode", false);
    d.mouseChildren = j.value("mouseChildren", true);
    if (j.contains("children")) {
        for (auto& c : j["children"])
            d.children.push_back(readChild(c, w));
    }
    return d;
}

// A class that places itself, directly or through the classes it places, would be built
// forever; the first such chain found is named, e.g. "a > b > a".
std::string firstCycle(const std::map<std::string, ClassDef>& classes) {
    // Unseen has to stay first: mark[...] creates a missing entry with the value zero, and that
    // must mean not visited yet. OnPath is a class still being followed, Done one whose children
    // have all been followed without meeting a loop.
    enum Mark { Unseen, OnPath, Done };
    std::map<std::string, Mark> mark;
    struct Visit {
        const ClassDef* def;
        std::size_t next = 0; // index of the next child to follow
    };
    for (const auto& [start, startDef] : classes) {
        if (mark[start] != Unseen) continue;
        // A depth-first walk with its own stack instead of recursion. Each entry remembers which
        // child comes next, so the walk goes on where it left off after a deeper class is popped.
        std::vector<Visit> path{{&startDef}};
        mark[start] = OnPath;
        while (!path.empty()) {
            Visit& v = path.back();
            if (v.next == v.def->children.size()) {
                mark[v.def->name] = Done;
                path.pop_back();
                continue;
            }
            // The index moves on before the child is followed, or the same child would be taken
            // again on return. The push_back below may move the stack's storage, so v must not be
            // used after it; child refers into the class and stays valid.
            const std::string& child = v.def->children[v.next++].className;
            auto it = classes.find(child);
            if (it == classes.end()) continue; // a class with behaviour only, or unknown
            // Only a class still on the path closes a loop. One marked Done is merely placed by
            // several classes, which is fine, and is not walked again.
            if (mark[child] == OnPath) {
                std::string chain;
                // Classes above the repeated one are left out. With root, a, b on the path and a
                // as the next child, the text starts at a and reads "a > b > a".
                auto from = std::find_if(path.begin(), path.end(),
                                         [&](const Visit& p) { return p.def->name == child; });
                for (auto p = from; p != path.end(); ++p)
                    chain += p->def->name + " > ";
                return chain + child;
            }
            if (mark[child] == Unseen) {
                mark[child] = OnPath;
                path.push_back({&it->second});
            }
        }
    }
    return "";
}

} // namespace

void LayoutLibrary::loadText(const std::string& text, const std::string& origin) {
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(origin + ": not valid JSON: " + e.what());
    }
    if (!j.is_object() || !j.contains("classes") || !j["classes"].is_object())
        throw std::runtime_error(origin + ": expected {\"classes\": {...}}");
    // A file is taken whole or not at all, so a refused one leaves nothing to build.
    std::vector<std::string> added;
    auto undo = [&] {
        for (const auto& name : added)
            classes_.erase(name);
        // The index holds views of the erased names and pointers to the erased classes, so it has
        // to go with them.
        index_.clear();
    };
    try {
        for (auto& [name, cls] : j["classes"].items()) {
            if (classes_.count(name))
                throw std::runtime_error(origin + ": class " + name + " is defined twice");
            // The right side is evaluated first, so when readClass throws, no entry has been made
            // for this name and the undo list needs none.
            classes_[name] = readClass(name, cls, origin);
            index_.clear();
            added.push_back(name);
        }
    } catch (const nlohmann::json::exception& e) {
        undo();
        throw std::runtime_error(origin + ": " + e.what());
    } catch (...) {
        undo();
        throw;
    }
    // Every class loaded so far is checked, not just the new ones, because a file can close a loop
    // begun earlier: one file lets a place b, which is still unknown, and a later one lets b place
    // a.
    if (std::string cycle = firstCycle(classes_); !cycle.empty()) {
        undo();
        throw std::runtime_error(origin + ": classes place themselves without end: " + cycle);
    }
    // The included class may be in a file not read yet, so what cannot be resolved now is kept for
    // a later pass. This runs before the section readers, which therefore see the includes that
    // could be filled in.
    resolveIncludes(false);
    for (auto& [key, reader] : readers_) {
        if (!j.contains(key)) continue;
        try {
            reader(j[key].dump(), *this);
        } catch (const std::exception& e) {
            throw std::runtime_error(origin + ": " + key + ": " + e.what());
        }
    }
}

void LayoutLibrary::setSectionReader(const std::string& key, SectionReader reader) {
    readers_[key] = std::move(reader);
}

void LayoutLibrary::addFromText(const std::string& name, const std::string& text,
                                const std::string& origin) {
    if (classes_.count(name))
        throw std::runtime_error(origin + ": class " + name + " is defined twice");
    // Parsing happens inside the try, so malformed text is reported with the origin and class name
    // as well. Includes in the new class stay place holders until the next resolveIncludes pass.
    try {
        classes_[name] = readClass(name, json::parse(text), origin);
        index_.clear();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(origin + ": " + name + ": " + e.what());
    }
}

void LayoutLibrary::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file gives empty text, which loadText refuses as invalid JSON.
    loadText(ss.str(), path);
}

void LayoutLibrary::loadFolder(const std::string& dir) {
    std::vector<std::string> files;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory iteration has no fixed order; sorting makes loading, and which file a duplicate
    // class is blamed on, the same everywhere.
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        loadFile(f);
    resolveIncludes(true);
}

void LayoutLibrary::resolveIncludes(bool mustResolve) {
    for (auto& [name, def] : classes_) {
        std::vector<ChildDef> out;
        for (ChildDef& c : def.children) {
            if (c.include.empty()) {
                out.push_back(std::move(c));
                continue;
            }
            auto it = classes_.find(c.include);
            // A class that still holds place holders is not copied, as that would spread them. If
            // a includes b and b includes c, a pass in name order keeps a's entry and fills in b;
            // the next pass can then fill in a.
            bool nested = it != classes_.end() &&
                          std::any_of(it->second.children.begin(), it->second.children.end(),
                                      [](const ChildDef& k) { return !k.include.empty(); });
            if (it == classes_.end() || it->first == name || nested) {
                if (mustResolve)
                    throw std::runtime_error(
                        name + ": the included class " + c.include +
                        (it == classes_.end() ? " is not defined" : " includes classes itself"));
                out.push_back(std::move(c));
                continue;
            }
            // Copied rather than moved, since other classes may include the same one. The children
            // land where the place holder stood, so the order among siblings is kept.
            out.insert(out.end(), it->second.children.begin(), it->second.children.end());
        }
        // Only the list is replaced, not the ClassDef, so pointers in the index remain valid.
        // Pointers to single children taken before this do not.
        def.children = std::move(out);
    }
}

const ClassDef* LayoutLibrary::find(const std::string& name) const {
    // Empty means out of date. Map entries do not move when others are added or erased, so a
    // returned pointer lasts until its own class is erased.
    if (index_.empty()) {
        index_.reserve(classes_.size());
        for (auto& [n, def] : classes_)
            index_.emplace(n, &def);
    }
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : it->second;
}

} // namespace bh
