/*
 * Creates a request, hands its transfer to the web worker, and later stores the outcome and runs
 * the handlers. The request owns its WebTransfer while the transfer points back only weakly, so a
 * request that game code drops is destroyed even while the worker still holds the transfer.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/Url.h"
#include "engine/net/WebRequestSystem.h"

namespace engine {

const char* WebResultName(WebResult result) {
  switch (result) {
    case WebResult::InProgress: return "in progress";
    case WebResult::Success: return "success";
    case WebResult::ConnectionError: return "connection error";
    case WebResult::ProtocolError: return "protocol error";
    case WebResult::InvalidRequest: return "invalid request";
  }
  return "unknown";
}

WebRequest::WebRequest(Token, std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
  // Complete clears transfer_, so the flag is raised only for a request that has not finished.
  if (transfer_) transfer_->cancelled = true;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, Options options) {
  auto req = std::make_shared<WebRequest>(Token{}, url);
  std::string why;
  if (!Url::IsFetchable(url, &why)) {
    req->Complete(WebResult::InvalidRequest, 0, {}, std::move(why));
    return req;
  }
  auto transfer = std::make_shared<WebTransfer>();
  transfer->url = std::move(url);
  transfer->options = options;
  transfer->owner = req;
  req->transfer_ = transfer;
  WebRequestSystem::Get().Start(std::move(transfer));
  return req;
}

void WebRequest::OnComplete(std::function<void(const WebRequest&)> fn) {
  if (!fn) return;
  if (isDone()) {
    fn(*this);
  } else {
    onComplete_.push_back(std::move(fn));
  }
}

void WebRequest::Complete(WebResult result, long responseCode, std::string text, std::string error) {
  result_ = result;
  responseCode_ = responseCode;
  text_ = std::move(text);
  error_ = std::move(error);
  transfer_.reset();
  // result_ is already set and the list moved out, so a handler that calls OnComplete has its
  // function run at once and cannot grow the vector this loop walks.
  auto handlers = std::move(onComplete_);
  onComplete_.clear();
  for (auto& fn : handlers) fn(*this);
}

}  // namespace engine
