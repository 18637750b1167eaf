#pragma once
// DeveloperInspector: the developer's look into the running game, toggled by F1 on any device
// and drawn through the immediate-mode layer: the scene tree with each object's components, the
// sections the game adds for its own state, and the trace events seen while it is open. While
// hidden it draws nothing, listens to no trace and makes no ImGui state: the cost is one key
// check per frame.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Input.h"

namespace engine {

class GameObject;

class DeveloperInspector : public Behaviour {
  ENGINE_COMPONENT(DeveloperInspector)

  static constexpr Key kToggleKey = Key::F1;
  /// The trace lines kept, newest last.
  static constexpr size_t kTraceCapacity = 40;
  static constexpr const char* kWindowTitle = "Inspector";

  using Section = std::function<void()>;
  /// Adds a collapsible section of ImGui calls, drawn under `title` after the scene tree.
  void AddSection(std::string title, Section draw);

  bool shown() const { return shown_; }
  /// Shows or hides the inspector; showing starts recording trace events, hiding stops it.
  void SetShown(bool shown);
  /// The trace events recorded while shown, as "ev {fields}" lines, newest last.
  const std::deque<std::string>& traceLines() const { return trace_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct NamedSection {
    std::string title;
    Section draw;
  };
  void Draw();
  void DrawObject(GameObject* go);

  std::vector<NamedSection> sections_;
  std::deque<std::string> trace_;
  bool shown_ = false;
  int layer_ = 0;
  int traceListener_ = 0;
};

}  // namespace engine
