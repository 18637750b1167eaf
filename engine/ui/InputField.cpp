/*
 * Keeps the typed text, its display and the focus in step. Edits pass through
 * SetTextWithoutNotify, which applies the limit and refreshes the children; SetText adds the
 * change event. Focus is held both in focused_ and in UiSystem, so activating and deactivating
 * update the two together.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// UTF-8 bytes of the form 10xxxxxx continue a character and don't start one.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

/// The longest prefix of `s` with at most `limit` characters (UTF-8 aware); all of it for 0.
std::string_view CutToCharacters(std::string_view s, int limit) {
  if (limit <= 0) return s;
  int count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (IsContinuationByte(s[i])) continue;
    // Cuts where the first surplus character starts, so no sequence is split.
    if (count == limit) return s.substr(0, i);
    ++count;
  }
  return s;
}
}  // namespace

void InputField::SetText(std::string_view text) {
  std::string old = text_;
  SetTextWithoutNotify(text);
  if (text_ != old) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
  // The new string is built before text_ is replaced, since DeleteLastCharacter passes a view into
  // text_ itself.
  text_ = std::string(CutToCharacters(text, characterLimit));
  RefreshDisplay();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (UiSystem* ui = UiSystem::Current()) ui->SetFocus(this);
  focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so a nested call from SetFocus or a listener returns at the guard and doesn't
  // end the edit twice.
  focused_ = false;
  if (UiSystem* ui = UiSystem::Current(); ui && ui->focusedField() == this) ui->SetFocus(nullptr);
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view text) {
  if (!focused_) return;
  SetText(text_ + std::string(text));
}

void InputField::DeleteLastCharacter() {
  if (!focused_ || text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuationByte(text_[end])) --end;
  SetText(std::string_view(text_).substr(0, end));
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  RefreshDisplay();
}

void InputField::OnDisable() {
  // A field disabled in mid-edit still reports its text through onEndEdit.
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (focused_ && Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::RefreshDisplay() {
  if (Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

}  // namespace engine
