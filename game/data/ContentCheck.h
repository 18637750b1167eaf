#pragma once
// `tiptoe content-check`: loads every table and folder through the data manager, as the game
// does at start, reads every skeleton, sprite, the settings and the ad inventory through the
// readers the game draws and plays with, and checks every count, range and reference between
// files the game relies on. The game's start runs the same check and refuses what it refuses.

#include <ostream>
#include <string>
#include <vector>

namespace game {

class DataManager;

/// Prints one count line per table and folder, then one line per fault, then a verdict.
/// Returns 0 when the content has no fault, 1 when it has any, 2 when `contentDir` is not a
/// directory (that one line on `err`, as a check that could not run). `generatedDir` is the build's folder of generated assets (the audio clips); empty
/// for none. Uses a fresh temporary preference store: the player's own save is never touched.
/// Never throws: a missing or malformed file is a fault naming the file.
int RunContentCheck(const std::string& contentDir, std::ostream& out, std::ostream& err,
                    const std::string& generatedDir = "");

/// The faults content-check would print for what `data` has loaded, one line each; empty when
/// the game can run on it. The game refuses to start on any.
std::vector<std::string> CheckLoadedContent(const DataManager& data);

}  // namespace game
