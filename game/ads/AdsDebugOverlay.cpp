// AdsController: the debug overlay of test devices — the loading state of every format, the
// pacing marks, the service's debuggers and, until the ads are initialised, the switch for test
// ads and the button that starts the service.

#include <imgui.h>

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/Time.h"
#include "game/ads/AdsController.h"
#include "sdk/Services.h"

namespace game {
namespace {

constexpr float kFontSize = 20;
constexpr float kAreaX = 10, kAreaY = 10;
constexpr float kAreaWidth = 400, kAreaHeight = 550;
constexpr float kButtonHeight = 40;
constexpr float kInitializeButtonHeight = 80;

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

/// One label; the bold markers of the label text are drawn as plain text.
template <class T>
void Label(std::string_view label, const T& value) {
  std::string text(label);
  for (std::string_view tag : {"<b>", "</b>"})
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, tag.size());
  ImGui::TextUnformatted(fmt::format(fmt::runtime(text), value).c_str());
}

}  // namespace

void AdsController::OnGUI() {
  ImGui::SetNextWindowPos({kAreaX, kAreaY});
  ImGui::SetNextWindowSize({kAreaWidth, kAreaHeight});
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  ImGui::Begin("AdsController", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings);
  // The scale of the font as loaded, not of the window's scaled font (which keeps last frame's scale).
  ImGui::SetWindowFontScale(kFontSize / ImGui::GetFont()->FontSize);
  Label("<b>App Open Attempt:</b> {0}", appOpenAttempt);
  Label("<b>Interstitial Attempt:</b> {0}", interstitialAttempt);
  Label("<b>Rewarded Attempt:</b> {0}", rewardedAttempt);
  Label("<b>Native Attempt:</b> {0}", nativeAttempt);
  Label("<b>Is Loading App Open:</b> {0}", TrueFalse(isLoadingAppOpen));
  Label("<b>Is Loading Interstitial:</b> {0}", TrueFalse(isLoadingInterstitial));
  Label("<b>Is Loading Rewarded:</b> {0}", TrueFalse(isLoadingRewarded));
  Label("<b>Is Loading Native:</b> {0}", TrueFalse(isLoadingNative));
  Label("<b>Is Claim Rewarded:</b> {0}", TrueFalse(isClaimRewarded));
  Label("<b>Native Count:</b> {0}", nativeAdDatas.size());
  Label("<b>Time Show App Open:</b> {0}", timeShowAppOpen);
  Label("<b>Time Show Interstitial:</b> {0}", timeShowInterstitial);
  Label("<b>Time:</b> {0}", static_cast<float>(engine::Time::time));

  const float width = ImGui::GetContentRegionAvail().x;
  sdk::AdMediation* ads = sdk::Services::ads();
  if (ImGui::Button("Max Mediation Debugger", {width, kButtonHeight}) && ads) ads->ShowMediationDebugger();
  if (ImGui::Button("Max Creative Debugger", {width, kButtonHeight}) && ads) ads->ShowCreativeDebugger();
  if (!isInitialized) {
    ImGui::Checkbox("Enable Test Ad", &enableTestAd);
    if (ImGui::Button("Max Initialize SDK", {width, kInitializeButtonHeight})) InitializeSdkFromOverlay();
  }
  ImGui::End();
  ImGui::PopStyleColor();
}

}  // namespace game
