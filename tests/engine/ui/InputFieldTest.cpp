/*
 * Drives a text field through simulated taps, typing and key presses, and checks its text, its
 * focus and when it reports the end of an edit. A fixture builds the field with its shown text and
 * placeholder, and a listener collects each ended edit in `ended`. The tests tell editing by a
 * player, which ends in a report, from setting text in code, which does not.
 */
#include <vector>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

/// The developer level setter's shape: a field with a text child and a placeholder.
class LevelInput : public UiFixture {
 protected:
  LevelInput() {
    Canvas* canvas = MakeCanvas();
    field =
        MakeImage("levelInput", canvas->transform(), {0, 300}, {400, 100})->gameObject()->AddComponent<InputField>();
    shown = MakeRect("text", field->transform())->gameObject()->AddComponent<Text>();
    hint = MakeRect("placeholder", field->transform())->gameObject()->AddComponent<Text>();
    hint->text = "Level";
    field->textComponent = shown;
    field->placeholder = hint;
    field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
    elsewhere = UiSystem::WorldToScreen({100, 100});
  }
  // The engine (in the base) ends the edit as it tears the field down, after `ended` is gone.
  ~LevelInput() override { field->onEndEdit.RemoveAllListeners(); }
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> ended;
  Vec2 elsewhere;
};

TEST_F(LevelInput, AClickFocusesAndTypedTextShows) {
  UiSystem& ui = UiSystem::Get();
  ui.TypeText("7");
  EXPECT_EQ(field->text(), "") << "typing needs the focus";
  Tap(ScreenAt(field));
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(ui.focusedField(), field);
  // The backspace removes the 2 before the 3 arrives, which leaves "13". The earlier "7" is not
  // kept for later, as it came before the focus.
  ui.TypeText("12\b3");
  EXPECT_EQ(field->text(), "13");
  EXPECT_EQ(shown->text, "13");
  EXPECT_FALSE(hint->enabled()) << "the placeholder hides while there is text";
  EXPECT_TRUE(ended.empty());
}

TEST_F(LevelInput, TheEditEndsOnReturnOnAPressElsewhereAndOnDeactivation) {
  Tap(ScreenAt(field));
  UiSystem::Get().TypeText("40");
  Input::InjectKey(Key::Return, true);
  Frames();
  EXPECT_EQ(ended, (std::vector<std::string>{"40"}));
  EXPECT_FALSE(field->isFocused());

  // The text is still "40", so this second report shows that an edit ends with a call even when
  // nothing was typed in it.
  Tap(ScreenAt(field));
  Press(elsewhere);
  EXPECT_EQ(ended.size(), 2u) << "a press elsewhere ends the edit";
  Release(elsewhere);

  Tap(ScreenAt(field));
  Tap(ScreenAt(field));
  EXPECT_EQ(ended.size(), 2u) << "clicking the focused field keeps editing";
  // No frame runs before the checks: deactivation must end the edit and drop the focus at once.
  field->gameObject()->SetActive(false);
  EXPECT_EQ(ended.size(), 3u);
  EXPECT_EQ(UiSystem::Get().focusedField(), nullptr);
}

TEST_F(LevelInput, SettingTextFromCodeNotifiesChangesButEndsNoEdit) {
  int changes = 0;
  field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
  field->characterLimit = 3;
  field->SetText("12345");
  EXPECT_EQ(field->text(), "123");
  field->SetText("123");
  EXPECT_EQ(changes, 1) << "no change, no call";
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
  field->SetText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");  // four two-byte characters
  EXPECT_EQ(field->text(), "\xc3\xa9\xc3\xa9\xc3\xa9") << "the limit counts characters, not bytes";
  Tap(ScreenAt(field));
  // One backspace takes off a whole character, so six bytes become four.
  UiSystem::Get().TypeText("\b");
  EXPECT_EQ(field->text(), "\xc3\xa9\xc3\xa9");
  EXPECT_TRUE(ended.empty());
}

TEST_F(LevelInput, ANonInteractableFieldTakesNoFocus) {
  field->interactable = false;
  Tap(ScreenAt(field));
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine::test
