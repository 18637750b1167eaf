#pragma once
// A small skeleton shared by the animation tests: a body with an arm and a hat slot, skins that
// dress the arm and the hat, and animations with known event times.

#include <memory>

#include "engine/anim/SkeletonData.h"

namespace engine::testing {

inline constexpr const char* kWalkerJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 1},
    {"name": "arm", "parent": "body", "x": 1, "rotation": 90}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff"},
    {"name": "hat", "bone": "body", "attachment": "hat"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"body": {"points": [-1, 0, 1, 0, 0, 1], "color": "808080"}}}},
    {"name": "red", "attachments": {
      "arm": {"arm": {"type": "circle", "radius": 0.5, "color": "ff0000"}}}},
    {"name": "blue", "attachments": {
      "arm": {"arm": {"type": "circle", "radius": 0.5, "color": "0000ff"}}}},
    {"name": "tophat", "attachments": {
      "hat": {"hat": {"points": [0, 1, 1, 1, 1, 2], "color": "000000"}}}}
  ],
  "animations": {
    "walk": {
      "duration": 0.5,
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.25, "angle": 30}, {"time": 0.5, "angle": 0}]}},
      "events": [{"time": 0.125, "name": "step"}, {"time": 0.25, "name": "mid"}, {"time": 0.375, "name": "step"}]
    },
    "wave": {
      "duration": 0.25,
      "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 2, "y": 0}]}},
      "slots": {"hat": {"attachment": [{"time": 0.1, "name": ""}],
                        "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.25, "color": "ffffff00"}]}},
      "events": [{"time": 0.1, "name": "hi"}]
    },
    "blink": {
      "bones": {"arm": {"scale": [{"time": 0, "x": 2, "y": 2, "curve": "stepped"}, {"time": 0.2, "x": 1, "y": 1}]}}
    },
    "pose": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 45}]}}}
  }
})";

/// The walker, parsed; fails the calling test when it does not parse.
std::shared_ptr<const SkeletonData> LoadWalker();

}  // namespace engine::testing
