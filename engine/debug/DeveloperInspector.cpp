/*
 * Keeps one shown_ flag that decides both whether the ImGui layer draws and whether trace events
 * are recorded. The layer is registered while the component is enabled, and its visibility test
 * reads the flag, after which Draw builds the whole window anew. Disabling hides first, which
 * drops the trace listener, and then removes the layer; both callbacks capture this, so neither
 * may outlive it.
 */
#include "engine/debug/DeveloperInspector.h"

#include <nlohmann/json.hpp>

#include <imgui.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/debug/ImmediateGui.h"

namespace engine {
namespace {
// ImGui's own font reads well on a target this high; the window shows the 1080 x 1920 reference
// frame at half size, so there the font is doubled.
constexpr float kReadableHeight = 960;
constexpr float kMargin = 10;
constexpr float kWindowHeightShare = 0.75f;
constexpr float kTraceLines = 12;
}  // namespace

void DeveloperInspector::AddSection(std::string title, Section draw) {
  sections_.push_back({std::move(title), std::move(draw)});
}

void DeveloperInspector::SetShown(bool shown) {
  // Showing twice would add a second listener and lose the id of the first.
  if (shown == shown_) return;
  shown_ = shown;
  if (shown_) {
    traceListener_ = Trace::AddListener([this](std::string_view ev, const Trace::Fields& fields) {
      // The replace handler swaps invalid UTF-8 for a substitute character, where dump would
      // otherwise throw.
      trace_.push_back(std::string(ev) + ' ' + fields.dump(-1, ' ', false, Trace::Fields::error_handler_t::replace));
      if (trace_.size() > kTraceCapacity) trace_.pop_front();
    });
  } else if (traceListener_) {
    // Only the listening stops; recorded lines stay and are there on reopening.
    Trace::RemoveListener(traceListener_);
    traceListener_ = 0;
  }
}

void DeveloperInspector::Update() {
  if (Input::GetKeyDown(kToggleKey)) SetShown(!shown_);
}

void DeveloperInspector::OnEnable() {
  layer_ = ImmediateGui::AddLayer([this] { return shown_; }, [this] { Draw(); });
}

void DeveloperInspector::OnDisable() {
  SetShown(false);
  if (layer_) ImmediateGui::RemoveLayer(layer_);
  layer_ = 0;
}

void DeveloperInspector::Draw() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // A height of 1920 gives 2; anything up to 960 gives 1.
  const float scale = std::max(1.0f, display.y / kReadableHeight);
  ImGui::SetNextWindowPos({kMargin * scale, kMargin * scale}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({display.x - 2 * kMargin * scale, display.y * kWindowHeightShare}, ImGuiCond_FirstUseEver);
  if (!ImGui::Begin(kWindowTitle)) {
    // ImGui wants End after every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  ImGui::SetWindowFontScale(scale);
  if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen))
    for (GameObject* go : Engine::Get().AllObjects())
      if (!go->transform()->parent()) DrawObject(go);
  for (const NamedSection& section : sections_)
    if (ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && section.draw) section.draw();
  if (ImGui::CollapsingHeader("Trace", ImGuiTreeNodeFlags_DefaultOpen)) {
    ImGui::BeginChild("trace", {0, kTraceLines * ImGui::GetTextLineHeightWithSpacing()}, true);
    for (const std::string& line : trace_) ImGui::TextUnformatted(line.c_str());
    ImGui::EndChild();
  }
  ImGui::End();
}

void DeveloperInspector::DrawObject(GameObject* go) {
  // The pointer serves as id, so siblings with the same name open and close separately.
  ImGui::PushID(go);
  const ImGuiTreeNodeFlags flags = go->transform()->childCount() == 0 && go->components().empty()
                                       ? ImGuiTreeNodeFlags_Leaf
                                       : ImGuiTreeNodeFlags_None;
  if (!go->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open = ImGui::TreeNodeEx(go->name.c_str(), flags);
  // Tests the same condition as the push, as the style stack must stay balanced.
  if (!go->activeInHierarchy()) ImGui::PopStyleColor();
  if (open) {
    for (const auto& component : go->components()) ImGui::BulletText("%s", component->TypeName());
    for (Transform* child : go->transform()->children()) DrawObject(child->gameObject());
    // Due only when TreeNodeEx returned true.
    ImGui::TreePop();
  }
  ImGui::PopID();
}

}  // namespace engine
