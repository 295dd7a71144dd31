// A small scene for the engine's tests: a three-frame clip whose children come and go on spans
// of frames, boxes with hit areas, and a log that scripted classes write their arrivals to.
#pragma once

#include "platform/stage.h"

#include <string>
#include <vector>

namespace bh::test {

inline const char* kSceneLayout = R"({"classes": {
  "Box":   {"frames": 3, "bounds": [0, 0, 100, 100]},
  "Inner": {"frames": 2, "bounds": [0, 0, 10, 10]},
  "Scene": {"frames": 3, "labels": {"one": 1, "two": 2, "three": 3},
            "children": [
              {"name": "keeper", "class": "Box", "x": 0,   "y": 0},
              {"name": "only1",  "class": "Box", "x": 200, "y": 0, "frames": 1},
              {"name": "from2",  "class": "Box", "x": 400, "y": 0, "frames": [2, 3]},
              {"name": "nest",   "class": "Nest", "x": 600, "y": 100, "scale": 2}
            ]},
  "Nest":  {"children": [{"name": "kadd", "class": "Holder", "x": 10, "y": 10}]},
  "Holder": {"children": [{"name": "ka1", "class": "Inner", "x": 5, "y": 5}]}
}})";

// A clip that logs "<name>:<frame>" on each arrival at any of its frames.
class Logged : public Clip {
  public:
    Logged(Stage& s, std::vector<std::string>& log) : Clip(s), log_(log) {}
    void construct() override {
        for (int f = 1; f <= totalFrames(); ++f)
            addFrameScript(f, [this, f] { log_.push_back(name() + ":" + std::to_string(f)); });
    }

  private:
    std::vector<std::string>& log_;
};

struct SceneFixture {
    Stage stage;
    std::vector<std::string> log;
    SceneFixture(bool logged = true) {
        stage.library().loadText(kSceneLayout, "scene");
        if (logged) {
            for (const char* c : {"Box", "Scene"})
                stage.registerClass(c,
                                    [this](Stage& s) { return std::make_shared<Logged>(s, log); });
        }
    }
    Clip& scene() {
        if (!scene_) {
            scene_ = stage.instantiate("Scene");
            scene_->setName("scene");
            stage.setMain(scene_);
            scene_->enterFirstFrame();
        }
        return *scene_;
    }
    ClipPtr scene_;
};

} // namespace bh::test
