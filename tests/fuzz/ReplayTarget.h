#pragma once
// The fuzz target a replay program replays: its name and its two folders of inputs. Each replay
// program defines kReplayTarget (tests/fuzz/ReplayTarget.cpp, compiled with the target's names),
// so the replay test itself is compiled once for every target.

namespace fuzz::test {

struct ReplayTarget {
  const char* name;         ///< "save_record": the test is FuzzCorpus.save_record
  const char* corpus;       ///< the seeds
  const char* regressions;  ///< the inputs that once broke the target
};

extern const ReplayTarget kReplayTarget;

}  // namespace fuzz::test
