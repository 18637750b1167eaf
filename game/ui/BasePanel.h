#pragma once
// BasePanel: every screen of the interface is a panel on an object of the one UI canvas. Its
// visible state is nothing but its object's active flag: no open flag, no stack of panels and no
// animation here. Subclasses that override Show or Hide call these first and add their steps.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class BasePanel : public engine::Behaviour {
 public:
  /// Activates the panel's object.
  virtual void Show();
  /// Deactivates the panel's object.
  virtual void Hide();
  /// Show() through virtual dispatch, then the panel moves to the last place among its siblings
  /// so that it draws (and takes the pointer) above them.
  virtual void ForceShow();

  /// Opens the panel on its own over the scene, the way a screenshot of its art wants it
  /// (`tiptoe screenshot --panel NAME`). By default ForceShow(); a panel whose show needs more
  /// (an item to hand over, a score) overrides it and shows a sample from the content.
  virtual void ShowPreview();

  /// True when the panel's object and all its parents are active.
  bool IsShowing() const;
};

/// A live panel through the panel contract, for panels whose own class the caller does not see;
/// null while the panel is not built.
template <class Panel>
BasePanel* AsPanel(const engine::Ref<Panel>& ref) {
  if (!ref) return nullptr;
  return dynamic_cast<BasePanel*>(const_cast<engine::Object*>(ref.RawObject()));
}

}  // namespace game
