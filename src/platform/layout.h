// Art and layout as data: every class's frames, labels, per-frame art and the children it
// places on spans of frames, loaded from the JSON files under assets/layout/.
// Logic finds children only by instance name; this is where the names come from.
#pragma once

#include "geometry.h"

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bh {

struct FrameArt {
    std::string svg; // path under assets/art/, empty for none
    Rect rect;       // where the art is drawn, in the clip's own coordinates; also its hit area
};

struct TextStyle {
    double size = 24;           // font size in canvas units
    unsigned color = 0xFFFFFF;  // 0xRRGGBB
    std::string align = "left"; // left | center | right
    bool bold = false;
};

struct ChildDef {
    std::string name;
    std::string className;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
    bool visible = true;
    int from = 1;     // first frame of the parent on which the child exists
    int to = INT_MAX; // last frame (inclusive)
    std::string text; // initial text of a text field
    // Not a child but a place holder: the children of this class are placed here, so furniture
    // that several classes share is written once ({"include": "rt_level_top"}).
    std::string include;
    bool covers(int frame) const { return frame >= from && frame <= to; }
};

struct ClassDef {
    std::string name;
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<FrameArt> art;  // index frame-1; shorter than frames means no art on later frames
    std::optional<Rect> bounds; // hit area when a frame has no art of its own
    std::optional<TextStyle> text;
    std::vector<ChildDef> children;
    bool buttonMode = false; // hand cursor by default
    bool mouseChildren = true;
};

class LayoutLibrary {
  public:
    // Loads one JSON layout file; throws std::runtime_error with the file and reason on bad data.
    void loadFile(const std::string& path);
    // Loads every *.json file of a folder, in name order.
    // Includes left unresolved once the whole folder is read are an error.
    void loadFolder(const std::string& dir);
    void loadText(const std::string& json, const std::string& origin = "<text>");

    // A reader for a top-level section other than "classes" (the game's own tables, such as a
    // level's items), called with the section's JSON text whenever a file holding it is loaded.
    // It may add classes; what it throws is reported with the file's name. Set readers before
    // loading.
    using SectionReader = std::function<void(const std::string& json, LayoutLibrary& library)>;
    void setSectionReader(const std::string& key, SectionReader reader);

    const ClassDef* find(const std::string& name) const;
    void add(ClassDef def) {
        classes_[def.name] = std::move(def);
        index_.clear();
    }
    // Reads one class from its JSON text as a layout file would; throws on bad data.
    void addFromText(const std::string& name, const std::string& json, const std::string& origin);
    const std::map<std::string, ClassDef>& classes() const { return classes_; }

  private:
    void resolveIncludes(bool mustResolve);
    std::map<std::string, ClassDef> classes_;
    // find() by hash: every clip made looks its class up among thousands. Emptied on any
    // change to the classes and made again by the next find(); its keys view classes_' keys.
    mutable std::unordered_map<std::string_view, const ClassDef*> index_;
    std::map<std::string, SectionReader> readers_;
};

} // namespace bh
