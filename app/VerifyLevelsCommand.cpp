#include "app/VerifyLevelsCommand.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "app/SimCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Trace.h"
#include "game/data/ContentPaths.h"
#include "game/data/JsonFields.h"
#include "game/data/Level.h"
#include "game/data/RoadObjectIds.h"

namespace app {

namespace {
constexpr int kBarWidth = 30;

struct LevelRow {
  std::string track;
  int index;
  const game::Level* level;
};

struct Counts {
  int looks = 0, sweeps = 0;
};

Counts CountScans(const game::Level& level) {
  Counts c;
  for (const auto& row : level.EnermyData()) {
    if (row.size() < 3) continue;
    if (row[2] > 0) ++c.looks;
    if (row[2] < 0) ++c.sweeps;
  }
  return c;
}

/// Per road-object kind, over every level played: how many levels place it, how many objects
/// they place, and how often its mechanic showed in play.
struct KindStats {
  int levels = 0, placed = 0, fired = 0;
};

void CountPlacements(const game::Level& level, std::map<int32_t, KindStats>& stats) {
  std::map<int32_t, int> placed;
  for (const game::Milestone& m : level.Milestone()) ++placed[m.id];
  placed[game::RoadObjectId::kFinish] = 1;  // the level builder places it at the end
  for (const auto& [id, count] : placed) {
    ++stats[id].levels;
    stats[id].placed += count;
  }
}

/// Counts the mechanic reports of the road objects while it lives.
class MechanicCounter {
 public:
  explicit MechanicCounter(std::map<int32_t, KindStats>& stats) {
    id_ = engine::Trace::AddListener([&stats](std::string_view ev, const engine::Trace::Fields& f) {
      if (ev == "mechanic") ++stats[f.value("id", -1)].fired;
    });
  }
  ~MechanicCounter() { engine::Trace::RemoveListener(id_); }
  MechanicCounter(const MechanicCounter&) = delete;
  MechanicCounter& operator=(const MechanicCounter&) = delete;

 private:
  int id_;
};

/// The table of kinds; returns the names of the kinds with a mechanic that never showed.
std::vector<std::string> PrintKinds(std::ostream& out, std::map<int32_t, KindStats>& stats) {
  std::vector<std::string> silent;
  out << fmt::format("\n{:<17} {:>4} {:>6} {:>6} {:>6}  {}\n", "road object", "id", "levels", "placed", "fired",
                     "mechanic");
  for (const game::RoadObjectKind& kind : game::kRoadObjectKinds) {
    const KindStats& k = stats[kind.id];
    const bool passive = kind.mechanic.empty();
    out << fmt::format("{:<17} {:>4} {:>6} {:>6} {:>6}  {}\n", kind.name, kind.id, k.levels, k.placed,
                       passive ? "-" : std::to_string(k.fired), passive ? "passive" : kind.mechanic);
    if (!passive && k.fired == 0) silent.push_back(fmt::format("{} ({})", kind.name, kind.id));
  }
  return silent;
}

std::vector<game::Level> LoadTable(const SessionOptions& o, std::string_view name, std::string* error) {
  engine::Engine engine;
  if (!engine::Resources::SetContentDirectory(o.contentDir.empty() ? TIPTOE_CONTENT_DIR : o.contentDir, {}, error))
    return {};
  std::vector<game::Level> levels;
  auto text = engine::Resources::LoadText(std::string(game::ContentPaths::kTablesFolder) + std::string(name));
  if (!text) {
    *error = "cannot read the table " + std::string(name);
    return {};
  }
  std::string why;
  std::optional<nlohmann::json> j = engine::JsonReader::Parse(*text, &why);
  if (!j || !j->is_array()) {
    *error = "the table " + std::string(name) + (j ? " is not a JSON array" : ": " + why);
    return {};
  }
  for (const auto& row : *j) {
    game::Level l;
    from_json(row, l);
    levels.push_back(std::move(l));
  }
  return levels;
}

void DrawBar(std::ostream& err, size_t done, size_t total, const std::string& label) {
  int filled = total ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
  err << '\r' << '[' << std::string(static_cast<size_t>(filled), '#')
      << std::string(static_cast<size_t>(kBarWidth - filled), ' ') << "] " << done << '/' << total << ' ' << label
      << "   " << std::flush;
}
}  // namespace

int RunVerifyLevels(const VerifyOptions& o, std::ostream& out, std::ostream& err) {
  std::string why;
  std::vector<game::Level> normal = LoadTable(o.session, game::ContentPaths::kLevelData, &why);
  std::vector<game::Level> halloween;
  if (why.empty()) halloween = LoadTable(o.session, game::ContentPaths::kHalloweenLevelData, &why);
  if (!why.empty()) {
    err << "tiptoe verify-levels: " << why << '\n';
    return 2;
  }
  std::vector<LevelRow> rows;
  for (size_t i = 0; i < normal.size(); ++i) rows.push_back({"normal", static_cast<int>(i), &normal[i]});
  for (size_t i = 0; i < halloween.size(); ++i) rows.push_back({"halloween", static_cast<int>(i), &halloween[i]});

  const bool bar = o.progress && ::isatty(STDERR_FILENO);
  out << fmt::format("{:<10} {:>5} {:>7} {:>5} {:>6} {:>8} {:>8} {:>5}\n", "track", "level", "length", "looks",
                     "sweeps", "outcome", "seconds", "stops");
  int failures = 0;
  std::map<int32_t, KindStats> kinds;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelRow& r = rows[i];
    if (bar) DrawBar(err, i, rows.size(), r.track + " " + std::to_string(r.index));
    SimOptions sim;
    sim.session = o.session;
    sim.session.dataDir.clear();  // every level starts from a fresh save
    sim.level = r.index;
    sim.mode = r.track == "halloween" ? "halloween" : "normal";
    sim.bot = true;
    sim.seconds = o.seconds;
    std::ostringstream ignored, simErr;
    SimResult result;
    CountPlacements(*r.level, kinds);
    int status;
    {
      MechanicCounter counter(kinds);
      status = RunSim(sim, ignored, simErr, &result);
    }
    if (status != 0) {
      if (bar) err << '\n';
      err << "tiptoe verify-levels: " << simErr.str();
      return status;
    }
    Counts c = CountScans(*r.level);
    if (result.outcome != "win") ++failures;
    out << fmt::format("{:<10} {:>5} {:>7.1f} {:>5} {:>6} {:>8} {:>8.1f} {:>5}\n", r.track, r.index,
                       r.level->totalDistance, c.looks, c.sweeps, result.outcome, result.simulatedSeconds,
                       result.stops);
  }
  if (bar) {
    DrawBar(err, rows.size(), rows.size(), "done");
    err << '\n';
  }
  std::vector<std::string> silent = PrintKinds(out, kinds);
  out << fmt::format("{} of {} levels beaten\n", rows.size() - static_cast<size_t>(failures), rows.size());
  if (silent.empty()) {
    out << "every road object's mechanic showed\n";
  } else {
    out << "never showed in play: " << fmt::format("{}", fmt::join(silent, ", ")) << '\n';
  }
  return failures == 0 && silent.empty() ? 0 : 1;
}

std::function<int()> AddVerifyLevelsCommand(CLI::App& app) {
  auto o = std::make_shared<VerifyOptions>();
  CLI::App* sub = app.add_subcommand("verify-levels", "let the bot play every level and tell which it cannot beat");
  sub->add_option("--content", o->session.contentDir, "content directory");
  sub->add_option("--seconds", o->seconds, "simulated seconds allowed per level");
  sub->add_flag("!--no-progress", o->progress, "no progress bar");
  return [o, sub]() -> int {
    if (!*sub) return -1;
    return RunVerifyLevels(*o, std::cout, std::cerr);
  };
}

}  // namespace app
