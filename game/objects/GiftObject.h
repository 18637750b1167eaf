#pragma once
// GiftObject: a gift box on the road. Running into it freezes the game for a short show in which
// a collection item the player does not own yet is tried on, by the cat (a player skin) or by the
// watcher (an accessory or a head), and keeps that item as the level's gift for the win screen.
// The box goes back to the pool at once; the show runs on timers of its own.

#include <vector>

#include "engine/physics/Collider2D.h"
#include "game/objects/NPC.h"

namespace game {

struct ItemData;

class GiftObject : public NPC {
  ENGINE_COMPONENT(GiftObject)

  /// Real seconds between the steps of a show: a skin shows for one, a watcher item for two.
  static constexpr float kShowStepSeconds = 1.0f;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  /// Opens the box: picks the gift, runs its show, and gives the box back to the pool.
  void OnAction() override;

  /// The shop items of the table with no record in the collection, in table order.
  static std::vector<const ItemData*> Candidates();

 private:
  static void ShowPlayerSkin(const ItemData& item);
  static void ShowEnermyItem(const ItemData& item);
  /// The end of every show: the world runs again and the cat's running loop comes back.
  static void ResumePlay();
};

}  // namespace game
