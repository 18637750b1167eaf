/*
 * Wraps an engine GET request so that the caller's callback receives a single string, with the
 * empty string standing for failure.
 */
#include "game/platform/PlatformUtils.h"

#include "engine/net/WebRequest.h"

namespace game {

std::shared_ptr<engine::WebRequest> PlatformUtils::GetHtml(const std::string& link,
                                                           std::function<void(const std::string&)> done) {
  auto request = engine::WebRequest::Get(link);
  request->OnComplete([done = std::move(done)](const engine::WebRequest& r) {
    bool fetched = r.result() == engine::WebResult::Success && r.responseCode() >= kFirstPageStatus &&
                   r.responseCode() <= kLastPageStatus;
    // A page fetched with an empty body looks the same to the callback as a failure.
    if (done) done(fetched ? r.text() : std::string());
  });
  return request;
}

}  // namespace game
