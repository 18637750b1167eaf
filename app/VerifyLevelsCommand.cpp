#include "app/VerifyLevelsCommand.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AttemptRun.h"
#include "app/Bot.h"
#include "app/NumberChecks.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "game/data/DataManager.h"
#include "game/data/Level.h"
#include "game/data/RoadObjectIds.h"
#include "game/scenes/AttemptFlow.h"

namespace app {

namespace {
constexpr int kBarWidth = 30;
// The margin is looked for up to this many frames late: a second at the sim's frame rate.
constexpr int kMaxMarginFrames = 60;
// The sim's own frame length.
constexpr double kDt = 1.0 / 60;

struct LevelRow {
  std::string track;
  int index;  ///< in the table, from 0; the table printed counts from 1 as the screen does
  // Points into the data manager's own level lists, so those must not grow or shrink while the
  // rows are in use.
  const game::Level* level;
};

struct Counts {
  int looks = 0, sweeps = 0;
};

// The sign of a row's third number decides: a row of 0, 1, 1000 is one look, a negative third
// number is a sweep, and zero counts as neither. Rows with fewer than three numbers are skipped.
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

// Tallies the level by itself first, so that a kind raises `levels` once however often it appears:
// three milestones of one id add 1 to `levels` and 3 to `placed`.
void CountPlacements(const game::Level& level, std::map<int32_t, KindStats>& stats) {
  std::map<int32_t, int> placed;
  for (const game::Milestone& m : level.Milestone()) ++placed[m.id];
  // Set rather than added to, so the finish counts once even if the milestones list it too.
  placed[game::RoadObjectId::kFinish] = 1;  // the level builder places it at the end
  for (const auto& [id, count] : placed) {
    ++stats[id].levels;
    stats[id].placed += count;
  }
}

/// Counts the mechanic reports of the road objects while it lives.
class MechanicCounter {
 public:
  // The listener keeps a reference to `stats`, so the map must outlive this object.
  explicit MechanicCounter(std::map<int32_t, KindStats>& stats) {
    id_ = engine::Trace::AddListener([&stats](std::string_view ev, const engine::Trace::Fields& f) {
      if (ev == "mechanic") ++stats[f.value("id", -1)].fired;
    });
  }
  ~MechanicCounter() { engine::Trace::RemoveListener(id_); }
  // A copy would remove the same listener a second time.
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
    // Indexing adds a zeroed entry for a kind that no level places, so such a kind still gets a
    // row and, if it has a mechanic, ends up among the silent ones.
    const KindStats& k = stats[kind.id];
    const bool passive = kind.mechanic.empty();
    out << fmt::format("{:<17} {:>4} {:>6} {:>6} {:>6}  {}\n", kind.name, kind.id, k.levels, k.placed,
                       passive ? "-" : std::to_string(k.fired), passive ? "passive" : kind.mechanic);
    if (!passive && k.fired == 0) silent.push_back(fmt::format("{} ({})", kind.name, kind.id));
  }
  return silent;
}

// Redraws in place through the carriage return. Integer division rounds down: 10 of 40 gives 30 *
// 10 / 40 = 7 marks and 23 blanks. A total of zero draws a full bar.
void DrawBar(std::ostream& err, size_t done, size_t total, const std::string& label) {
  int filled = total ? static_cast<int>(kBarWidth * done / total) : kBarWidth;
  err << '\r' << '[' << std::string(static_cast<size_t>(filled), '#')
      << std::string(static_cast<size_t>(kBarWidth - filled), ' ') << "] " << done << '/' << total << ' ' << label
      << "   " << std::flush;
}
}  // namespace

int RunVerifyLevels(const VerifyOptions& o, std::ostream& out, std::ostream& err) {
  auto fail = [&](const std::string& why, int status) {
    err << "tiptoe verify-levels: " << why << '\n';
    return status;
  };
  if (std::string fault = CheckRunSeconds("--seconds", o.seconds); !fault.empty()) return fail(fault, 2);
  // The content is loaded once; each level then reloads only the gameplay scene, from the same
  // fresh record and the same random numbers a fresh `sim` of it would start from.
  game::SessionOptions session = o.session;
  game::ScratchDataDir scratch;
  if (scratch.path().empty()) return fail("cannot make a temporary data directory", 2);
  session.dataDir = scratch.path().string();
  if (!session.seed) session.seed = 1;
  if (session.probeUrl.empty()) session.probeUrl = game::LocalProbeUrl(session);
  game::QuietConsole quiet;  // the tables are the output
  engine::Engine engine;
  game::ServicesGuard services;
  std::string why;
  if (!game::OpenGameFiles(session, &why)) return fail(why, 2);
  if (!game::AttemptFlow::CreateGame(&why)) return fail(why, 1);
  game::DataManager* dm = game::DataManager::Instance();
  const game::PlayerData freshRecord = dm->Record();
  const std::string freshNumbers = engine::Random::SaveState();

  std::vector<LevelRow> rows;
  for (size_t i = 0; i < dm->Content().Levels().size(); ++i)
    rows.push_back({"normal", static_cast<int>(i), &dm->Content().Levels()[i]});
  for (size_t i = 0; i < dm->Content().HalloweenLevels().size(); ++i)
    rows.push_back({"halloween", static_cast<int>(i), &dm->Content().HalloweenLevels()[i]});

  const bool bar = o.progress && ::isatty(STDERR_FILENO);
  out << fmt::format("{:<10} {:>5} {:>7} {:>5} {:>6} {:>8} {:>8} {:>5} {:>6}\n", "track", "level", "length", "looks",
                     "sweeps", "outcome", "seconds", "stops", "margin");
  int failures = 0;
  std::map<int32_t, KindStats> kinds;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelRow& r = rows[i];
    if (bar) DrawBar(err, i, rows.size(), r.track + " " + std::to_string(r.index + 1));
    const game::AttemptMode mode = r.track == "halloween" ? game::AttemptMode::Halloween : game::AttemptMode::Level;
    // One attempt from the fresh record, the bot reacting to each look `lateFrames` frames late.
    auto play = [&](int lateFrames) -> std::optional<SimResult> {
      dm->RestoreRecord(freshRecord);
      engine::Random::RestoreState(freshNumbers);
      engine.RestartFixedSteps();
      if (!game::AttemptFlow::ChooseLevel(mode, r.index, &why)) return std::nullopt;
      game::AttemptFlow::LoadScene(mode);
      Bot bot;
      bot.ReactLate(lateFrames);
      long long frame = 0;
      return PlayAttempt(engine, {mode, kDt, o.seconds, nullptr, &bot}, frame);
    };
    CountPlacements(*r.level, kinds);
    std::optional<SimResult> result;
    {
      MechanicCounter counter(kinds);
      result = play(0);
    }
    // The margin: how late the bot may react to every look and still win, found by halving (a
    // later reaction is never an easier one).
    std::string margin = "-";
    if (result && result->outcome == "win") {
      int won = 0, lost = kMaxMarginFrames + 1;
      while (lost - won > 1) {
        const int late = (won + lost) / 2;
        std::optional<SimResult> tried = play(late);
        if (!tried) {
          result.reset();
          break;
        }
        (tried->outcome == "win" ? won : lost) = late;
      }
      margin = won == kMaxMarginFrames ? fmt::format("{}+", kMaxMarginFrames) : std::to_string(won);
    }
    if (!result) {
      if (bar) err << '\n';
      return fail(why, 2);
    }
    Counts c = CountScans(*r.level);
    if (result->outcome != "win") ++failures;
    out << fmt::format("{:<10} {:>5} {:>7.1f} {:>5} {:>6} {:>8} {:>8.1f} {:>5} {:>6}\n", r.track, r.index + 1,
                       r.level->totalDistance, c.looks, c.sweeps, result->outcome, result->simulatedSeconds,
                       result->stops, margin);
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

}  // namespace app
