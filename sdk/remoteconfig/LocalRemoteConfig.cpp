/*
 * Turns a JSON document, read from an address or from the cache file, into the key-to-text values
 * the base class serves. Cached values become active in the constructor; fetched ones wait in the
 * base class until an activation, which writes them back to the cache through OnActivated. Each
 * accepted outcome of a fetch goes through EndFetch, which runs the caller's callback.
 */
#include "sdk/remoteconfig/LocalRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

/// The key-to-text object of `text`, or nullopt when it is not a JSON object.
std::optional<RemoteValues> ParseValues(const std::string& text) {
  std::optional<Json> doc = engine::JsonReader::Parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  RemoteValues values;
  // {"a": "x", "n": 3} gives "x" and "3". The replace handler keeps dump from throwing on invalid
  // UTF-8.
  for (const auto& [key, value] : doc->items())
    values[key] =
        value.is_string() ? value.get<std::string>() : value.dump(-1, ' ', false, Json::error_handler_t::replace);
  return values;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::string url, std::filesystem::path cacheFile)
    : url_(std::move(url)), cacheFile_(std::move(cacheFile)) {
  if (cacheFile_.empty() || !std::filesystem::exists(cacheFile_)) return;
  std::string error;
  std::optional<std::string> text = engine::AtomicFile::Read(cacheFile_, &error);
  // A failed read and a document that is no object both leave this empty, and nothing becomes
  // active.
  std::optional<RemoteValues> values = text ? ParseValues(*text) : std::nullopt;
  if (values) {
    SetActive(std::move(*values));
  } else {
    engine::Log::Warningf("Remote configuration: ignoring the unreadable cache {}", cacheFile_.string());
  }
}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void()> done) {
  BeginFetch(std::move(done));
  if (cacheExpirationSeconds > 0 && FetchedWithin(cacheExpirationSeconds)) {
    request_.reset();
    Later([this] { EndFetch(FetchStatus::Success, fetched()); });
    return;
  }
  if (url_.empty()) {
    // No server to ask, as a service with nothing published on it: the values in use stay.
    engine::Log::Info("Remote configuration: no address is set, the values in use stay");
    request_.reset();
    // Fetched and active values are then equal, so an activation that follows reports no change.
    Later([this] { EndFetch(FetchStatus::Success, active()); });
    return;
  }
  auto request = engine::WebRequest::Get(url_);
  request_ = request;
  if (request->isDone()) {
    // The address could not even be requested; the answer still comes on a later frame.
    Later([this, request] {
      // A newer fetch may have replaced or cleared request_ by now, and this old answer must not
      // end it.
      if (request_ == request) FetchCompleted(*request);
    });
  } else {
    request->OnComplete([this](const engine::WebRequest& r) { FetchCompleted(r); });
  }
}

void LocalRemoteConfig::FetchCompleted(const engine::WebRequest& request) {
  std::string why;
  std::optional<RemoteValues> values;
  if (request.result() != engine::WebResult::Success) {
    why = request.error();
  } else if (values = ParseValues(request.text()); !values) {
    why = "the document is not a JSON object";
  }
  // This may release the last owner of `request`, so its text and error are taken above and it is
  // not touched below.
  request_.reset();
  if (!values) {
    engine::Log::Warningf("Remote configuration: fetching {} failed: {}", engine::Url::Redact(url_), why);
    // EndFetch ignores the values on failure; those fetched earlier stay.
    EndFetch(FetchStatus::Failure, {});
    return;
  }
  EndFetch(FetchStatus::Success, std::move(*values));
}

void LocalRemoteConfig::OnActivated() {
  if (cacheFile_.empty()) return;
  std::string error;
  // Parentheses, because braces can make a one-element array of the object, which ParseValues
  // would refuse on the next run.
  Json doc(active());
  if (!engine::AtomicFile::Write(cacheFile_, doc.dump(2, ' ', false, Json::error_handler_t::replace), &error))
    engine::Log::Warningf("Remote configuration: cannot keep the values in {}: {}", cacheFile_.string(), error);
}

}  // namespace sdk
