#include "app/SimCommand.h"

#include <cmath>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "app/AttemptRun.h"
#include "app/Bot.h"
#include "app/InputScript.h"
#include "app/LevelOption.h"
#include "app/NumberChecks.h"
#include "app/SimClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Trace.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/PlayerController.h"
#include "game/scenes/AttemptFlow.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/LoadingScene.h"

namespace app {

namespace {
using Json = nlohmann::ordered_json;

// The engine takes at most a third of a second per frame; a longer frame would let the trace's
// time run ahead of the game's. Below a millisecond a frame is no frame a screen shows.
constexpr double kLongestDt = 1.0 / 3.0;
constexpr double kShortestDt = 1e-3;

// A whole number text, as std::stod reads it but with nothing left over ("60x" is no number).
std::optional<double> ParseNumber(const std::string& text) {
  // std::stod throws on text that is no number or is out of range; both end as nullopt.
  try {
    size_t used = 0;
    double v = std::stod(text, &used);
    if (used == text.size()) return v;
  } catch (...) {
  }
  return std::nullopt;
}

// Takes a plain number or one fraction: "1/60" gives 0.01666..., while "1/60/2" fails because
// "60/2" is no number. A division by zero gives infinity or NaN, which the last test refuses. The
// small tolerance there keeps the limits themselves, such as 1/3, inside the range despite
// rounding.
std::optional<double> ParseDt(const std::string& text) {
  const size_t slash = text.find('/');
  std::optional<double> v = ParseNumber(text.substr(0, slash));
  if (v && slash != std::string::npos) {
    std::optional<double> below = ParseNumber(text.substr(slash + 1));
    v = below ? std::optional<double>(*v / *below) : std::nullopt;
  }
  // Written as a comparison that NaN fails, so NaN is refused too.
  if (v && std::isfinite(*v) && *v >= kShortestDt * (1 - 1e-9) && *v <= kLongestDt * (1 + 1e-9)) return v;
  return std::nullopt;
}

const char* AudioEventName(engine::AudioEventKind kind) {
  switch (kind) {
    case engine::AudioEventKind::Pause: return "pause";
    case engine::AudioEventKind::UnPause: return "resume";
    case engine::AudioEventKind::Stop: return "stop";
    // Play and OneShot both end here; the clip and loop fields tell more about them.
    default: return "sound";
  }
}

// Prints every trace event as one JSON line stamped with the frame, the time and the distance.
class TracePrinter {
 public:
  // Listens to the trace and to the log. A log line is emitted again as a "log" trace event, so it
  // comes back through the first listener and is printed in order with the rest.
  TracePrinter(std::ostream& out, const long long& frame, double dt) : out_(out), frame_(frame), dt_(dt) {
    id_ = engine::Trace::AddListener([this](std::string_view ev, const engine::Trace::Fields& f) { Print(ev, f); });
    logId_ = engine::Log::AddListener([](engine::LogLevel level, std::string_view text) {
      engine::Trace::Emit("log", {{"level", engine::LogLevelName(level)}, {"text", text}});
    });
  }
  ~TracePrinter() {
    // The log listener goes first, as it feeds the trace listener.
    engine::Log::RemoveListener(logId_);
    engine::Trace::RemoveListener(id_);
  }
  TracePrinter(const TracePrinter&) = delete;
  TracePrinter& operator=(const TracePrinter&) = delete;

 private:
  void Print(std::string_view ev, const engine::Trace::Fields& fields) {
    Json line{{"frame", frame_},
              {"t", std::round(static_cast<double>(frame_) * dt_ * 1e6) / 1e6},
              {"d", Distance()},
              {"ev", ev}};
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  }
  static double Distance() {
    auto* gc = game::GameplayController::Instance();
    return gc && gc->Player() ? std::round(gc->Player()->DistanceTraveled() * 1e4) / 1e4 : 0.0;
  }

  std::ostream& out_;
  // A reference to the caller's counter, so each line shows the count at the moment of its event.
  // The counter must outlive the printer.
  const long long& frame_;
  double dt_;
  int id_ = 0, logId_ = 0;
};


/// What the command line asked for, checked.
struct SimPlan {
  double dt;
  game::AttemptMode mode;
  std::optional<InputScript> script;
};

std::optional<SimPlan> CheckOptions(const SimOptions& o, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<SimPlan> {
    *why = std::move(reason);
    return std::nullopt;
  };
  std::optional<double> dt = ParseDt(o.dt);
  if (!dt) return refuse("--dt must be a number of seconds from 0.001 to 1/3, such as 1/60 or 0.02");
  if (std::string fault = CheckRunSeconds("--seconds", o.seconds); !fault.empty()) return refuse(fault);
  if (o.attempts < 1) return refuse("--attempts must be 1 or more");
  std::optional<game::AttemptMode> mode = game::AttemptFlow::ParseMode(o.mode);
  if (!mode) return refuse("--mode must be normal, endless or halloween");
  if (o.scene != game::GameplayScene::kName && o.scene != game::LoadingScene::kName)
    return refuse("--scene must be Gameplay or Loading");
  if (o.scene == game::LoadingScene::kName && *mode != game::AttemptMode::Level)
    return refuse("--scene Loading starts as the game does, on a normal level: it takes no --mode");
  SimPlan plan{*dt, *mode, std::nullopt};
  if (!o.inputFile.empty()) {
    plan.script = InputScript::Load(o.inputFile, why);
    if (!plan.script) return std::nullopt;
  }
  return plan;
}

/// The sim's session: a fresh scratch data directory unless one was given, the first seed, the
/// local probe unless another was given, and no one watching. None when no scratch directory
/// can be made.
std::optional<game::SessionOptions> SimSession(game::SessionOptions session,
                                               std::optional<game::ScratchDataDir>& scratch) {
  if (session.dataDir.empty()) {
    scratch.emplace();
    if (scratch->path().empty()) return std::nullopt;
    session.dataDir = scratch->path().string();
  }
  if (!session.seed) session.seed = 1;
  if (session.probeUrl.empty()) session.probeUrl = game::LocalProbeUrl(session);
  session.headless = true;
  return session;
}

/// Traces every sound the audio system starts, pauses, resumes or stops while it lives.
class AudioTracer {
 public:
  AudioTracer() {
    id_ = engine::AudioSystem::Get().OnEvent().Add([](const engine::AudioEvent& e) {
      engine::Trace::EmitWith(AudioEventName(e.kind), [&] {
        engine::Trace::Fields f{{"source", e.object}};
        if (e.kind == engine::AudioEventKind::Play || e.kind == engine::AudioEventKind::OneShot) {
          f["clip"] = e.clip;
          f["loop"] = e.loop;
        }
        return f;
      });
    });
  }
  ~AudioTracer() { engine::AudioSystem::Get().OnEvent().Remove(id_); }
  AudioTracer(const AudioTracer&) = delete;
  AudioTracer& operator=(const AudioTracer&) = delete;

 private:
  int id_ = 0;
};

/// Traces every change of the gold balance while it lives.
class GoldTracer {
 public:
  explicit GoldTracer(game::DataManager& dm) : dm_(dm) {
    goldChange_ = dm_.SubscribeGoldChange([this] { engine::Trace::Emit("gold", {{"gold", dm_.Gold()}}); });
  }
  GoldTracer(const GoldTracer&) = delete;
  GoldTracer& operator=(const GoldTracer&) = delete;

 private:
  game::DataManager& dm_;
  engine::Subscription goldChange_;
};

/// Loads the scene the run starts on and plays the attempts, the bot or the script at the
/// controls.
SimResult PlayFromFirstScene(engine::Engine& engine, const SimOptions& o, SimPlan& plan, long long& frame) {
  GoldTracer gold(*game::DataManager::Instance());
  const bool fromLoading = o.scene == game::LoadingScene::kName;
  if (fromLoading) {
    engine::SceneManager::LoadScene(o.scene);
  } else {
    game::AttemptFlow::LoadScene(plan.mode);
  }
  std::unique_ptr<Bot> bot = o.bot ? std::make_unique<Bot>(o.botContinue) : nullptr;
  if (bot) bot->PlayRoadFor(o.botSeconds);
  return PlayAttempt(engine,
                     {.mode = plan.mode,
                      .dt = plan.dt,
                      .seconds = o.seconds,
                      .script = plan.script ? &*plan.script : nullptr,
                      .bot = bot.get(),
                      .attempts = o.attempts,
                      .throughPanels = true,
                      .fromHome = o.fromHome,
                      .fromLoading = fromLoading},
                     frame);
}

/// Quits as the window game does, which saves the record (into --data-dir when given). Empty
/// when the record reached the disk, otherwise why not (the failed write's own log line).
std::string QuitAndSave() {
  engine::LogCapture log;
  engine::Application::Quit();
  engine::Application::ResetQuit();
  if (!engine::PlayerPrefs::HasUnsavedChanges()) return {};
  for (const engine::LogLine& line : log.Lines())
    if (line.level == engine::LogLevel::Error) return "the record did not reach the disk: " + line.text;
  return "the record did not reach the disk";
}

void PrintSummary(std::ostream& out, const SimResult& r) {
  out << Json{{"summary",
               {{"outcome", r.outcome},
                {"distance", std::round(r.distance * 1e4) / 1e4},
                {"gold", r.gold},
                {"score", r.score},
                {"level", r.level},
                {"collection", r.collection},
                {"attempts", r.attempts},
                {"frames", r.frames}}}}
             .dump()
      << '\n';
}

}  // namespace

int RunSim(const SimOptions& o, std::ostream& out, std::ostream& err, SimResult* result) {
  auto fail = [&](const std::string& why, int status) {
    err << "tiptoe sim: " << why << '\n';
    return status;
  };
  std::string why;
  std::optional<SimPlan> plan = CheckOptions(o, &why);
  if (!plan) return fail(why, 2);
  std::optional<game::ScratchDataDir> scratch;  // a sim never touches the player's own save
  std::optional<game::SessionOptions> session = SimSession(o.session, scratch);
  if (!session) return fail("cannot make a temporary data directory", 2);

  game::QuietConsole quiet;  // the trace and the summary are the sim's output
  long long frame = 0;
  engine::Engine engine;
  game::ServicesGuard services;
  std::optional<TracePrinter> printer;
  if (o.trace) printer.emplace(out, frame, plan->dt);
  SimClock clock(static_cast<int64_t>(std::time(nullptr)), o.days);
  if (!game::OpenGameFiles(*session, &why)) return fail(why, 2);
  SimResult r;
  std::string notSaved;
  {
    AudioTracer audio;
    if (!game::AttemptFlow::CreateGame(&why)) return fail(why, 1);
    if (o.level && !ChooseLevelNumber(plan->mode, *o.level, &why)) return fail(why, 2);
    r = PlayFromFirstScene(engine, o, *plan, frame);
    notSaved = QuitAndSave();
  }
  printer.reset();
  PrintSummary(out, r);
  if (result) *result = r;
  if (!notSaved.empty()) return fail(notSaved, 1);
  if (r.attempts == 0)
    return fail("no attempt began within --seconds: the run ended on the " +
                    engine::SceneManager::GetActiveSceneName() + " scene",
                1);
  return 0;
}

}  // namespace app
