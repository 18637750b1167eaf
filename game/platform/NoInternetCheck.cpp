/*
 * Decides whether the network is reachable and records it in haveInternet, which both kinds of
 * probe write. Start launches one coroutine: a first web request may settle the matter alone,
 * otherwise a loop alternates a page fetch and a wait until a fetch brings text. Only the loop's
 * fetches move the popup, so a first failure by itself shows nothing.
 */
#include "game/platform/NoInternetCheck.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/net/WebRequest.h"
#include "game/platform/PlatformUtils.h"
#include "game/data/Settings.h"

namespace game {

using engine::Wait;

namespace {
// The function-local static is built on first use, so the hint can be set before a checker exists.
std::string& Hint() {
  static std::string hint;
  return hint;
}
}  // namespace

void NoInternetCheck::SetOfflineHint(std::string hint) { Hint() = std::move(hint); }
const std::string& NoInternetCheck::OfflineHint() { return Hint(); }

void NoInternetCheck::Start() { StartCheckInternet(); }

void NoInternetCheck::StartCheckInternet() {
  // Two routines running at once would both write haveInternet and switch the popup.
  if (CStartCheckInternet != 0) StopCoroutine(CStartCheckInternet);
  CStartCheckInternet = StartCoroutine(CheckRoutine());
}

std::string NoInternetCheck::ProbeUrl() const { return probeUrl.empty() ? Settings::Current().probeUrl : probeUrl; }

engine::Routine NoInternetCheck::CheckRoutine() {
  co_await CheckInternetConnectionAsync();
  if (haveInternet) co_return;
  for (;;) {
    co_await MakeRequest();
    co_await Wait::Realtime(kRetrySeconds);
    // Tested after the wait, so the routine ends about five seconds after the successful fetch,
    // though MakeRequest has already hidden the popup by then.
    if (haveInternet) co_return;
  }
}

engine::Routine NoInternetCheck::CheckInternetConnectionAsync() {
  auto request = engine::WebRequest::Get(ProbeUrl());
  co_await Wait::Until([&] { return request->isDone(); });
  if (request->result() == engine::WebResult::InvalidRequest) {
    // The request could not even be made: the probe ends without a verdict.
    engine::Log::Errorf("Connectivity probe cannot be made: {}", request->error());
  } else if (request->result() == engine::WebResult::Success) {
    engine::Log::Info("Internet is available.");
    haveInternet = true;
  } else {
    engine::Log::Info("No internet connection: " + request->error());
    haveInternet = false;
  }
}

engine::Routine NoInternetCheck::MakeRequest() {
  bool done = false;
  std::string page;
  // The handle must stay in a local until the wait ends, because dropping it cancels the fetch and
  // done would never become true.
  auto request = PlatformUtils::GetHtml(ProbeUrl(), [&](const std::string& text) {
    page = text;
    done = true;
  });
  co_await Wait::Until([&] { return done; });
  haveInternet = !page.empty();
  // Equality means the popup is in the wrong state, either shown while online or hidden while
  // offline, so an unchanged result neither switches it nor emits a trace.
  if (noInternetPopup && noInternetPopup->activeSelf() == haveInternet) {
    noInternetPopup->SetActive(!haveInternet);
    // Like every panel, the popup tells the trace when it shows and goes.
    engine::Trace::EmitWith("panel", [&] {
      return engine::Trace::Fields{{"name", noInternetPopup->name}, {"shown", !haveInternet}};
    });
  }
}

}  // namespace game
