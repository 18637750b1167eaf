/*
 * Writes each analytics event as one JSON line, filling the writer handed out by the file's Begin
 * with the name and a nested params object, then closing the record with End.
 */
#include "sdk/analytics/LocalAnalytics.h"

namespace sdk {

LocalAnalytics::LocalAnalytics(std::filesystem::path file)
    : file_(std::move(file), "Analytics", "events") {}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  engine::JsonWriter& line = file_.Begin();
  line.BeginObject().Key("event").String(name).Key("params").BeginObject();
  for (size_t i = 0; i < parameters.size(); ++i) {
    // A name given twice keeps its first place and takes its last value, as a JSON object does.
    bool seenBefore = false;
    for (size_t j = 0; j < i && !seenBefore; ++j) seenBefore = parameters[j].name == parameters[i].name;
    if (seenBefore) continue;
    // The scan runs to the end of the list without stopping at a match: a=1, b=2, a=3 is written
    // as a: 3, b: 2, and the second a is then skipped above.
    const AnalyticsParameter* last = &parameters[i];
    for (size_t j = i + 1; j < parameters.size(); ++j)
      if (parameters[j].name == parameters[i].name) last = &parameters[j];
    line.Key(last->name);
    if (const auto* text = std::get_if<std::string>(&last->value))
      line.String(*text);
    else if (const auto* integer = std::get_if<std::int64_t>(&last->value))
      line.Integer(*integer);
    else
      line.Number(std::get<double>(last->value));
  }
  line.EndObject().EndObject();
  file_.End();
}

}  // namespace sdk
