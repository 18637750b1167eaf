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
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  std::vector<EventData> missions = dm->Record().eventList;
  std::stable_sort(missions.begin(), missions.end(),
                   [](const EventData& a, const EventData& b) { return a.diff < b.diff; });
  if (!events.empty()) {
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
  completeAll->SetData(events);
  prefab->SetActive(false);
}

void EventPanel::Hide() {
  BasePanel::Hide();
  if (UIController* ui = UIController::Instance()) ui->SetNotifiEventBtn(CheckEventFinishCanClaim());
}

void EventPanel::ShowPreview() {
  // A record without missions gets its first set, as the home screen would draw it.
  if (DataManager* dm = DataManager::Instance()) dm->Rules().RenewMissions();
  ForceShow();
}

bool EventPanel::CheckEventFinishCanClaim() const {
  DataManager* dm = DataManager::Instance();
  if (!dm) return false;
  for (const auto& row : events)
    if (row && row->hasDoneEvent && !dm->Rules().MissionClaimed(row->id)) return true;
  return false;
}

}  // namespace game
