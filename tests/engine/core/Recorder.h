/*
 * Entries have the form tag:Call, such as "p:Awake", so several recorders can share one journal.
 * Update and FixedUpdate are only counted, which keeps per-frame noise out of the compared lists.
 */
#pragma once
// A behaviour that writes its lifecycle calls into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::test {

class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)

  std::vector<std::string>* journal = nullptr;
  std::string tagName;
  int updates = 0;
  int fixedUpdates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Calls made before a journal is set are dropped. The journal is not owned and must outlive the
  // recorder.
  void Note(const char* what) {
    if (journal) journal->push_back(tagName + ":" + what);
  }
};

}  // namespace engine::test
