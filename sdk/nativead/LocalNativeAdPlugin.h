#pragma once
// LocalNativeAdPlugin: the desktop native-ad plugin. The advertising id is a random id made on
// the first start and kept in the data directory (advertising_id.txt). Loads fetch house ads of
// the inventory after its latency, by its fill rate (one ad per filled load); a shown ad is drawn
// as a card (icon, title, advertiser, body, rating, call-to-action) by the NativeAdCards canvas,
// its paid impression is reported, and a click opens the ad's link through the application's
// link hook. Every answer is an engine message posted to the receiver object.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/JsonWriter.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "sdk/ads/AdInventory.h"
#include "sdk/ads/LocalAdMediation.h"
#include "sdk/nativead/NativeAdPlugin.h"

namespace sdk {

class NativeAdCards;

class LocalNativeAdPlugin : public NativeAdPlugin {
 public:
  static constexpr const char* kIdFileName = "advertising_id.txt";
  static constexpr const char* kAdFormat = "NATIVE";

  /// The longest advertising id file read: an id and its line end, with room to spare.
  static constexpr size_t kMaxIdFileBytes = 256;

  /// `script` is the ad network's: "nofill" fails every native load as it does the others',
  /// "slow" makes them as slow.
  LocalNativeAdPlugin(AdInventory inventory, std::filesystem::path idFile, AdNetworkScript script = AdNetworkScript::Fill);
  ~LocalNativeAdPlugin() override;

  void SetReceiver(const std::string& objectName) override { receiver_ = objectName; }
  void onSetGAID() override;
  void initializePlugin(const std::string& unitId, int screenHeight) override;
  void loadNativeAd() override;
  void showNativeAd(int id, float x, float y, const std::string& layout) override;
  void performClickNativeAd(int id) override;
  void removeUsedNativeAd(int id) override;

  /// A card on screen: the ad and where its centre is, in screen pixels from the bottom-left.
  struct Card {
    int id;
    const HouseAd* ad;
    engine::Vec2 position;
  };
  const std::vector<Card>& cards() const { return cards_; }
  /// The advertising id, read or made on first use. A file whose first line is not an id is
  /// kept aside whole and a new id written, readable by its owner only.
  const std::string& AdvertisingId();
  /// True for 32 hexadecimal digits in 8-4-4-4-12 groups.
  static bool IsAdvertisingId(std::string_view text);

  /// Advances pending loads by `dt` unscaled seconds; the card canvas calls it every frame.
  void Tick(float dt);

 private:
  void Send(const char* method, std::string_view argument) const;
  /// The fetched ad of `id`; null when there is none.
  const HouseAd* Fetched(int id) const;
  NativeAdCards* EnsureCards();

  AdInventory inventory_;
  std::filesystem::path idFile_;
  AdNetworkScript script_;
  std::string gaid_;
  std::string receiver_;
  std::string unitId_;
  std::mt19937 rng_;
  size_t nextAd_ = 0;
  int nextId_ = 1;
  std::vector<float> loads_;
  /// The ads fetched and not removed, by id: a few at a time.
  std::vector<std::pair<int, const HouseAd*>> fetched_;
  /// The message being written: its storage is kept, so answering allocates nothing.
  engine::JsonWriter message_;
  std::vector<Card> cards_;
  engine::Ref<NativeAdCards> canvas_;
};

}  // namespace sdk
