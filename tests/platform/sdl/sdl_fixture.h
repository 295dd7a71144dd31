// A small room for the window and renderer tests: a wall, a door that takes taps, a chest
// drawn mirrored, a half-transparent and a hidden copy, art that is broken or missing, and a
// text field; art lives in tests/platform/sdl/assets/art. Also a software renderer that needs
// no display, for the caches' tests.
#pragma once

#include "platform/stage.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace bh::test {

inline std::string sdlAssetsDir() {
    return std::string(BH_TEST_DIR) + "/platform/sdl/assets";
}

inline const char* kRoomLayout = R"({"classes": {
  "Wall":    {"art": "wall.svg", "artRect": [0, 0, 1280, 810]},
  "Door":    {"art": "door.svg", "artRect": [0, 0, 200, 300], "buttonMode": true},
  "Chest":   {"art": "chest.svg", "artRect": [0, 0, 160, 120]},
  "Broken":  {"art": "broken.svg", "artRect": [0, 0, 100, 100]},
  "Missing": {"art": "nowhere/missing.svg", "artRect": [0, 0, 100, 100]},
  "Label":   {"bounds": [0, 0, 400, 60],
              "text": {"size": 40, "color": "#ffe0a0", "align": "center", "bold": true}},
  "Room":    {"children": [
    {"name": "wall",    "class": "Wall"},
    {"name": "door",    "class": "Door",    "x": 540, "y": 300},
    {"name": "chest",   "class": "Chest",   "x": 400, "y": 600, "scaleX": -1},
    {"name": "ghost",   "class": "Chest",   "x": 900, "y": 600, "alpha": 0.5},
    {"name": "hidden",  "class": "Chest",   "x": 1000, "y": 100, "visible": false},
    {"name": "broken",  "class": "Broken",  "x": 60, "y": 60},
    {"name": "missing", "class": "Missing", "x": 60, "y": 200},
    {"name": "title",   "class": "Label",   "x": 440, "y": 40, "text": "Brimhollow"}
  ]}
}})";

struct RoomFixture {
    Stage stage;
    int doorDowns = 0, doorClicks = 0, wallDowns = 0;

    RoomFixture() {
        stage.library().loadText(kRoomLayout, "room");
        room = stage.instantiate("Room");
        room->setName("root");
        stage.setMain(room);
        room->enterFirstFrame();
        door().on(PointerType::Down, "t", [this](const PointerEvent&) { ++doorDowns; });
        door().on(PointerType::Click, "t", [this](const PointerEvent&) { ++doorClicks; });
        room->child("wall")->on(PointerType::Down, "t",
                                [this](const PointerEvent&) { ++wallDowns; });
    }
    Clip& door() { return *room->child("door"); }
    ClipPtr room;
};

// A renderer drawing into a small surface: textures without a window or a video driver.
struct SoftwareTarget {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SoftwareTarget() = default;
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

} // namespace bh::test
