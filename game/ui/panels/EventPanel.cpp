/*
 * Fills the missions panel from the saved record: sorted missions go to the rows by index, then
 * the complete-all row counts the finished ones. On closing, the same rows decide the missions
 * badge.
 */
#include "game/ui/panels/EventPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/ui/UIController.h"
#include "game/ui/panels/EventRewards.h"

namespace game {

void EventPanel::Awake() {
  if (closeBtn) closeBtn->onClick.AddListener([this] { Hide(); });
}

void EventPanel::Show() {
  BasePanel::Show();
  // Sorted as a copy, so the record keeps its own order. Missions of equal difficulty stay in
  // record order, which keeps the index pairing stable between openings.
  std::vector<EventData> missions = services_.data.Record().eventList;
  std::stable_sort(missions.begin(), missions.end(),
                   [](const EventData& a, const EventData& b) { return a.diff < b.diff; });
  if (!events.empty()) {
    // Rows are never added or removed after the first filling, so a different count is logged and
    // the old rows stay untouched.
    if (events.size() != missions.size()) {
      engine::Log::Error(kWrongData);
      return;
    }
    for (size_t i = 0; i < missions.size(); ++i)
      if (events[i]) events[i]->SetData(missions[i]);
    if (CompleteAllEvent) CompleteAllEvent->SetData(events);
    return;
  }
  if (!eventPrefab) return;
  engine::GameObject* prefab = eventPrefab->gameObject();
  prefab->SetActive(true);
  for (const EventData& mission : missions) {
    auto* row = engine::Instantiate(eventPrefab.Get(), eventTranform.Get());
    row->gameObject()->name = event_rewards::RowName(events.size());
    row->SetData(mission);
    events.emplace_back(row);
  }
  auto* completeAll = engine::Instantiate(eventPrefab.Get(), eventTranform.Get());
  completeAll->gameObject()->name = kCompleteAllName;
  CompleteAllEvent = completeAll;
  // Must follow the mission rows' SetData(), since it counts their hasDoneEvent.
  completeAll->SetData(events);
  prefab->SetActive(false);
}

void EventPanel::Hide() {
  BasePanel::Hide();
  services_.ui.SetNotifiEventBtn(CheckEventFinishCanClaim());
}

void EventPanel::ShowPreview() {
  // A record without missions gets its first set, as the home screen would draw it.
  services_.data.Rules().RenewMissions();
  ForceShow();
}

// Done comes from the last filling, claimed from the live rules, so a mission claimed while the
// panel was open no longer counts.
bool EventPanel::CheckEventFinishCanClaim() const {
  for (const auto& row : events)
    if (row && row->hasDoneEvent && !services_.data.Rules().MissionClaimed(row->id)) return true;
  return false;
}

}  // namespace game
