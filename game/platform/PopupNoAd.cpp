/*
 * Shows a short notice through one shared instance that is built in code on the first request and
 * replayed afterwards. Show hands over to Play, which resets the text and starts a chain of
 * tweens, each later stage being started by the one before it. Nothing has to be called to hide
 * the notice.
 */
#include "game/platform/PopupNoAd.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace game {
namespace {
constexpr float kFadeInSeconds = 0.5f;
constexpr float kRise = 100.0f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kFadeOutSeconds = 0.2f;
constexpr float kNoticeWidth = 900.0f;
constexpr float kNoticeHeight = 160.0f;
constexpr int kNoticeFontSize = 48;
}  // namespace

void PopupNoAd::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void PopupNoAd::Show() {
  if (!_instance) _instance = Load();
  engine::Trace::Emit("panel", {{"name", _instance->gameObject()->name}, {"shown", true}});
  _instance->Play();
}

PopupNoAd* PopupNoAd::Load() {
  engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("NoAdCanvas");
  // The root stays inactive until the label exists and txtNoAd is set, so the popup is not active
  // while half built.
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  engine::GameObject* label = engine::GameObject::CreateWith<engine::RectTransform>("txtNoAd", root->transform());
  static_cast<engine::RectTransform*>(label->transform())->sizeDelta = {kNoticeWidth, kNoticeHeight};
  engine::Text* text = label->AddComponent<engine::Text>();
  text->text = kNotice;
  text->fontSize = kNoticeFontSize;
  PopupNoAd* popup = root->AddComponent<PopupNoAd>();
  popup->txtNoAd = text;
  root->SetActive(true);
  return popup;
}

void PopupNoAd::Play() {
  engine::Text* text = txtNoAd.Get();
  if (!text) return;
  // An earlier showing leaves the text raised to y 100, so colour and height are both reset before
  // the tweens start; x and z are kept.
  text->color = {1, 1, 1, 0};
  {
    engine::Transform* t = text->transform();
    t->SetLocalPosition({t->localPosition().x, 0, t->localPosition().z});
  }
  engine::UiTweens::Fade(text, 1, kFadeInSeconds);
  // The callbacks run after Play has returned, when the text may be gone, so they hold a Ref and
  // test it before fading. The fade-out starts at 0.5 + 1 = 1.5 s and ends at about 1.7 s.
  engine::Ref<engine::Text> target(text);
  engine::Tweens::LocalMoveY(text->transform(), kRise, kFadeInSeconds).OnComplete([target] {
    engine::Tweens::DelayedCall(kHoldSeconds, [target] {
      if (target) engine::UiTweens::Fade(target.Get(), 0, kFadeOutSeconds);
    });
  });
}

}  // namespace game
