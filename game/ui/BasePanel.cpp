/*
 * Shows and hides a panel through its object's active flag and traces each call under the panel's
 * name. ForceShow calls the virtual Show first, so the steps an override adds have run before the
 * panel is raised above its siblings.
 */
#include "game/ui/BasePanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"

namespace game {

namespace {
// Emitted on every call, even when the panel was already in that state.
void TracePanel(const BasePanel& panel, bool shown) {
  engine::Trace::EmitWith("panel", [&] { return engine::Trace::Fields{{"name", panel.name()}, {"shown", shown}}; });
}
}  // namespace

void BasePanel::Show() {
  gameObject()->SetActive(true);
  TracePanel(*this, true);
}

void BasePanel::Hide() {
  gameObject()->SetActive(false);
  TracePanel(*this, false);
}

void BasePanel::ForceShow() {
  Show();
  transform()->SetAsLastSibling();
}

void BasePanel::ShowPreview() { ForceShow(); }

bool BasePanel::IsShowing() const { return gameObject()->activeInHierarchy(); }

}  // namespace game
