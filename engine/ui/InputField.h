#pragma once
// InputField: a line of text the player types, shown through a Text child. A click focuses it;
// typed text arrives through UiSystem::TypeText; the edit ends (onEndEdit) on Return, on a press
// anywhere else, or when the field is deactivated. Setting the text from code does not end an
// edit.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
  ENGINE_COMPONENT(InputField)

  /// Shows the text.
  Ref<Text> textComponent;
  /// Shown while the text is empty (a hint such as "Level").
  Ref<Graphic> placeholder;
  /// Most characters kept; 0 for no limit.
  int characterLimit = 0;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to characterLimit) and calls onValueChanged when it changed.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  bool isFocused() const { return focused_; }

  /// Takes the keyboard focus.
  void ActivateInputField();
  /// Gives the focus up and calls onEndEdit with the text, if it had the focus.
  void DeactivateInputField();
  /// Appends UTF-8 text (cut to characterLimit) while focused.
  void AppendText(std::string_view text);
  /// Deletes the last character (a whole UTF-8 sequence) while focused.
  void DeleteLastCharacter();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  friend class UiSystem;
  void RefreshDisplay();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
