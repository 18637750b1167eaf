#pragma once
// LayoutController: a component that sizes or places RectTransforms when the UI resolves its
// layout (before routing the pointer and before drawing). The UI visits the tree from the
// canvases down, so a parent is laid out before its children; within one object, lower
// layoutPriority first. Controllers of priority kLatePriority or more run in a second walk after
// the whole tree (scroll views, which need their content's final size).

namespace engine {

class LayoutInputs;

class LayoutController {
 public:
  static constexpr int kFitPriority = -1;
  static constexpr int kArrangePriority = 0;
  static constexpr int kLatePriority = 1;

  virtual ~LayoutController() = default;
  virtual int layoutPriority() const { return kArrangePriority; }
  virtual void SetLayout() = 0;
  /// Adds the settings SetLayout reads beyond the RectTransforms (spacing, cell sizes, a scroll
  /// bar's value): a change of one of them lays the canvas out again.
  virtual void AddLayoutInputs(LayoutInputs& inputs) const = 0;
};

}  // namespace engine
