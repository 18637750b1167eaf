/*
 * Checks the game's tables, levels, skeletons, sprites and settings against what the game relies
 * on, and gathers the findings as text. RunContentCheck points the resources at a content folder,
 * loads a data manager over a temporary preference store, runs the checker and turns its result
 * into an exit code. CheckLoadedContent runs the same checker on a manager the caller has already
 * loaded. A check adds its findings to a shared list of faults and goes on, so one run reports
 * many problems; an empty list means the content passed.
 */
#include "game/data/ContentCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/data/ContentPaths.h"
#include "game/data/DataManager.h"
#include "game/data/GameRules.h"
#include "game/data/RoadObjectIds.h"
#include "game/data/JsonFields.h"
#include "game/data/Settings.h"
#include "sdk/ads/AdInventory.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// What the game relies on (see the data manager and the screens that read the tables).
constexpr size_t kMinNormalLevels = 17;  // two candidates for the fake-level draw
// An exact number, unlike the minimum above: a Halloween table with 49 or 51 levels is a fault.
constexpr size_t kHalloweenLevels = 50;  // indices 0..49
constexpr int kFirstDifficulty = 1;
constexpr int kLastDifficulty = 3;
constexpr int kLastItemUnlockType = 9;
constexpr int kLastItemType = 3;
// A scan may hold more numbers than these; only the first three are checked.
constexpr int kScanNumbersUsed = 3;  // trigger distance, lead time, duration
constexpr const char* kNoAccessorySkin = "default";
// Far beyond any authored level (the longest is a few hundred units); keeps distances finite.
constexpr float kMaxLevelLength = 100000;
// A watcher's warning or look that lasts longer than this never ends within an attempt.
constexpr float kMaxScanSeconds = 3600;
// Taken as the highest mission type, so a type added after CompleteAllEvent in the enum would be
// reported as unknown until this changes.
constexpr int kLastMissionType = static_cast<int>(EventType::CompleteAllEvent);
constexpr std::string_view kSkeletonsFolder = "skeletons";
constexpr std::string_view kSpritesFolder = "sprites";

// A pack's item ids with the unlock type those items must carry in the item table. The span only
// points at the ids in GameRules and owns nothing.
struct Pack {
  std::span<const int32_t> ids;
  ItemUnlockType unlockType;
  const char* name;
};
constexpr Pack kPacks[] = {
    {GameRules::kHalloweenPackItems, ItemUnlockType::HalloweenPack, "Halloween pack"},
    {GameRules::kChristmasFreePackItems, ItemUnlockType::ChristmasFree, "free Christmas pack"},
    {GameRules::kChristmasPackItems, ItemUnlockType::Christmas, "Christmas pack"},
};

// The path as shown in messages. The folder constant is joined directly to the name, so it has to
// end with its own separator.
std::string TableFile(std::string_view name) { return fmt::format("{}{}.json", ContentPaths::kTablesFolder, name); }

/// A fresh preference store in a temporary folder for the length of the check; the store that
/// was open before (if any) is opened again afterwards.
class ScratchPreferences {
 public:
  ScratchPreferences() {
    // Noted before Open below points the store at the temporary folder; afterwards the old
    // location could no longer be read from it.
    if (engine::PlayerPrefs::IsOpen()) previous_ = engine::PlayerPrefs::FilePath().parent_path();
    std::string pattern = (fs::temp_directory_path() / "tiptoe-content-check-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the six X characters, so it needs a
    // writable buffer and `pattern` holds the final path afterwards. On failure `dir_` stays
    // empty, and ok() reports that.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
    if (!dir_.empty()) engine::PlayerPrefs::Open(dir_);
  }
  ~ScratchPreferences() {
    // The store is closed before its folder is deleted, and the earlier store is opened last.
    engine::PlayerPrefs::Close();
    std::error_code ec;
    // The error_code form keeps a failed deletion from throwing out of the destructor.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
    if (!previous_.empty()) engine::PlayerPrefs::Open(previous_);
  }
  // A copy would delete the folder and reopen the earlier store a second time.
  ScratchPreferences(const ScratchPreferences&) = delete;
  ScratchPreferences& operator=(const ScratchPreferences&) = delete;
  bool ok() const { return !dir_.empty(); }

 private:
  fs::path dir_;
  fs::path previous_;
};

// Runs the checks over one loaded data manager. It keeps a reference, so the manager must outlive
// the calls to Run. Counts are information for the report; only faults decide the result. The
// lists are not cleared between runs, so a checker is meant for a single Run.
class ContentChecker {
 public:
  explicit ContentChecker(const DataManager& data) : data_(data) {}

  void Run() {
    // Problems met while loading come first, since a table that failed to load may well cause
    // further faults in the checks below.
    for (const std::string& problem : data_.LoadProblems()) Fault(problem);
    CheckLevels(ContentPaths::kLevelData, data_.Content().Levels(), ContentPaths::kObjects, /*halloween=*/false);
    CheckLevels(ContentPaths::kHalloweenLevelData, data_.Content().HalloweenLevels(), ContentPaths::kHalloweenObjects,
                true);
    CheckItems();
    CheckShop();
    CheckWinRewards(ContentPaths::kWinRewardData, data_.Content().WinRewards());
    CheckWinRewards(ContentPaths::kHalloweenWinRewardData, data_.Content().HalloweenWinRewards());
    CheckMissions();
    CheckTrack(ContentPaths::kHalloweenEventData, data_.Content().HalloweenSteps(),
               HalloweenEventType::CompleteAllEvent);
    CheckTrack(ContentPaths::kChristmasEventData, data_.Content().ChristmasSteps(),
               ChristmasEventType::CompleteAllEvent);
    CheckSkeletons();
    CheckSprites();
    CheckFolders();
    CheckSettings();
  }

  void Print(std::ostream& out) const {
    for (const std::string& line : counts_) out << line << "\n";
    for (const std::string& line : faults_) out << "fault: " << line << "\n";
    if (faults_.empty()) {
      out << "content-check: OK\n";
    } else {
      // One fault prints as "content-check: 1 fault", two as "content-check: 2 faults".
      out << fmt::format("content-check: {} fault{}\n", faults_.size(), faults_.size() == 1 ? "" : "s");
    }
  }

  bool Passed() const { return faults_.empty(); }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  template <class... A>
  void Count(fmt::format_string<A...> f, A&&... a) {
    counts_.push_back(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  void Fault(fmt::format_string<A...> f, A&&... a) {
    faults_.push_back(fmt::format(f, std::forward<A>(a)...));
  }
  // Takes finished text as it is. Braces in a loader's or parser's message are therefore not read
  // as format fields.
  void Fault(const std::string& line) { faults_.push_back(line); }

  // --- levels ---

  /// The ids of the road-object templates of `folder`, read from their JSON; none when the
  /// folder holds no template yet. The template builder, when installed, has built every file
  /// and reported each one it left out; without it a file without an integer id is the fault.
  std::optional<std::set<int32_t>> TemplateIds(std::string_view folder) {
    std::error_code ec;
    if (!fs::is_directory(engine::Resources::ContentDirectory() / folder, ec)) {
      Fault("{}: missing folder", folder);
      return std::nullopt;
    }
    std::vector<engine::TextAsset> files = engine::Resources::LoadAllText(folder);
    Count("{}: {} templates", folder, files.size());
    // Nullopt rather than an empty set: CheckLevel then skips the template lookup instead of
    // reporting the ids the levels place as missing.
    if (files.empty()) return std::nullopt;
    std::set<int32_t> ids;
    for (const engine::TextAsset& file : files) {
      std::optional<Json> j = engine::JsonReader::Parse<Json>(file.text);
      int32_t id = 0;
      // The order of the tests matters: the key is looked up only in an object, and indexed only
      // once it is known to be there.
      if (!j || !j->is_object() || !j->contains("id") || !(*j)["id"].is_number_integer()) {
        if (!DataManager::loaders.templates)
          Fault("{}/{}.json: not a template with an integer \"id\"", folder, file.name);
        continue;
      }
      ReadField(*j, "id", id);
      // The insert stands first so that the id is recorded even when a template builder is
      // installed; only the fault depends on the builder being absent.
      if (!ids.insert(id).second && !DataManager::loaders.templates)
        Fault("{}/{}.json: id {} is already the id of another template", folder, file.name, id);
    }
    // Asked with or without a template builder, because a level cannot be finished from a folder
    // whose finish template is absent.
    if (!ids.count(RoadObjectId::kFinish)) Fault("{}: no template with id 0 (the finish marker)", folder);
    return ids;
  }

  void CheckLevels(std::string_view table, const std::vector<Level>& levels, std::string_view templates,
                   bool halloween) {
    std::string file = TableFile(table);
    Count("{}: {} levels", file, levels.size());
    if (halloween && levels.size() != kHalloweenLevels) {
      Fault("{}: {} levels, the Halloween track needs exactly {}", file, levels.size(), kHalloweenLevels);
    }
    if (!halloween && levels.size() < kMinNormalLevels) {
      Fault("{}: {} levels, at least {} are needed to replay levels past the end", file, levels.size(),
            kMinNormalLevels);
    }
    std::optional<std::set<int32_t>> ids = TemplateIds(templates);
    // Filled by the CheckLevel calls across the whole table and reported after them. The map is
    // ordered, so the faults come out by ascending id.
    std::map<int32_t, MissingTemplate> missing;
    for (size_t i = 0; i < levels.size(); ++i) CheckLevel(file, i, levels[i], ids, missing);
    // One fault per id without a template, however often the levels place it.
    for (const auto& [id, use] : missing) {
      Fault("{}: no template with id {}, placed {} time{} in {} (first by level {}: \"{}\")", templates, id, use.count,
            use.count == 1 ? "" : "s", file, use.firstLevel, use.firstPlacement);
    }
  }

  // How often the levels place an id that has no template, and where it was met first.
  struct MissingTemplate {
    int count = 0;
    int32_t firstLevel = 0;
    std::string firstPlacement;
  };

  void CheckLevel(const std::string& file, size_t index, const Level& level,
                  const std::optional<std::set<int32_t>>& templateIds, std::map<int32_t, MissingTemplate>& missing) {
    // For index 3 holding level 4 this gives the file name followed by "[3] (level 4)", so a fault
    // can be found by position even when level numbers repeat.
    std::string where = fmt::format("{}[{}] (level {})", file, index, level.level);
    // Written as negated comparisons because a NaN fails every comparison: `!(x > 0)` catches it,
    // where `x <= 0` would let it through.
    if (!(level.totalDistance > 0) || !(level.totalDistance <= kMaxLevelLength))
      Fault("{}: \"end\" must be a positive length up to {}", where, kMaxLevelLength);
    for (const std::string& text : level.object) {
      std::optional<Milestone> placement = Level::ParsePlacement(text);
      if (!placement) {
        Fault("{}: placement \"{}\" does not parse", where, text);
        continue;
      }
      // Behind the start the object is passed before the attempt begins; past the end, never reached.
      if (!(placement->distance >= 0 && placement->distance <= level.totalDistance)) {
        // Both ends are allowed. With an end of 250, distances 0 and 250 pass, and 250.5 is
        // reported.
        Fault("{}: placement \"{}\" lies outside the road, 0 to \"end\" {}", where, text, level.totalDistance);
        continue;
      }
      // True for a road-object kind listed as having no template; such an id must not be looked up
      // among the template files.
      bool screenCover = std::any_of(kRoadObjectKinds.begin(), kRoadObjectKinds.end(),
                                     [&](const RoadObjectKind& k) { return k.id == placement->id && !k.hasTemplate; });
      // Tested before the template lookup, since the finish id normally has a template and would
      // pass there unnoticed.
      if (placement->id == RoadObjectId::kFinish) {
        Fault("{}: placement \"{}\" places the finish marker, which the level builder places at \"end\"", where, text);
      } else if (!screenCover && templateIds && !templateIds->count(placement->id)) {
        MissingTemplate& use = missing[placement->id];
        // The entry starts at count 0, so only the first use stores its level and text. Placements
        // in levels 2, 2 and 5 end as count 3, first by level 2.
        if (use.count++ == 0) {
          use.firstLevel = level.level;
          use.firstPlacement = text;
        }
      }
    }
    if (level.enermyDataString.empty()) Fault("{}: no scan in \"boss\"", where);
    for (size_t s = 0; s < level.enermyDataString.size(); ++s) {
      const std::string& text = level.enermyDataString[s];
      std::vector<float> scan = Level::ParseScan(text);
      // The length is tested first, because the branches after it read elements 0 to 2.
      if (static_cast<int>(scan.size()) < kScanNumbersUsed) {
        Fault("{}: scan \"{}\" needs {} numbers (trigger, lead time, duration)", where, text, kScanNumbersUsed);
      } else if (!(scan[0] >= 0 && scan[0] <= kMaxLevelLength) || !(scan[1] >= 0 && scan[1] <= kMaxScanSeconds) ||
                 !(std::fabs(scan[2]) <= kMaxScanSeconds)) {
        Fault("{}: scan \"{}\" needs a trigger from 0 to {}, a lead time from 0 to {} s and a duration within {} s",
              where, text, kMaxLevelLength, kMaxScanSeconds, kMaxScanSeconds);
      } else if (scan[2] < 0 && s + 1 < level.enermyDataString.size()) {
        // A negative third number marks the sweep, and its size is limited by the absolute value
        // above. A scan of 10, 2, -3 is therefore accepted as the last entry and reported anywhere
        // earlier.
        Fault("{}: scan \"{}\" starts the sweep, so the scans after it are never reached", where, text);
      }
    }
  }

  // --- items ---

  void CheckItems() {
    const std::vector<ItemData>& items = data_.Content().Items();
    std::string file = TableFile(ContentPaths::kItemData);
    // Keyed by the plain number, so a value outside the enum is still counted and can be reported
    // below.
    std::map<int, int> byType, byUnlock;
    std::set<int32_t> ids;
    for (const ItemData& item : items) {
      byType[static_cast<int>(item.type)]++;
      byUnlock[static_cast<int>(item.unlocktype)]++;
      if (!ids.insert(item.id).second) Fault("{}: item id {} appears twice", file, item.id);
      if (item.name.empty()) Fault("{}: item {} has no name", file, item.id);
    }
    Count("{}: {} items ({} player skins, {} watcher accessories, {} watcher heads)", file, items.size(),
          byType[static_cast<int>(ItemType::PlayerSkin)], byType[static_cast<int>(ItemType::EnermyAcc)],
          byType[static_cast<int>(ItemType::EnermySkin)]);
    // Looking up an absent type adds it with count 0. That is harmless for the loops below, which
    // report only keys outside the known range, and those come from real items.
    for (int type = 1; type <= kLastItemType; ++type)
      if (!byType[type]) Fault("{}: no item of type {}", file, type);
    for (int unlock = 1; unlock <= kLastItemUnlockType; ++unlock)
      if (!byUnlock[unlock]) Fault("{}: no item of unlock type {}", file, unlock);
    for (const auto& [type, n] : byType)
      if (type < 1 || type > kLastItemType) Fault("{}: {} items of unknown type {}", file, n, type);
    for (const auto& [unlock, n] : byUnlock)
      if (unlock < 1 || unlock > kLastItemUnlockType) Fault("{}: {} items of unknown unlock type {}", file, n, unlock);

    CheckStartingItems(file);
    CheckDailyItems(file);
    // The packs refer to items by fixed ids. An id missing from the table and an id with another
    // unlock type are told apart, as they are corrected in different places.
    for (const Pack& pack : kPacks) {
      for (int32_t id : pack.ids) {
        const ItemData* item = data_.Content().FindItem(id);
        if (!item) {
          Fault("{}: item {} of the {} is missing", file, id, pack.name);
        } else if (item->unlocktype != pack.unlockType) {
          Fault("{}: item {} of the {} has unlock type {}, not {}", file, id, pack.name,
                static_cast<int>(item->unlocktype), static_cast<int>(pack.unlockType));
        }
      }
    }
  }

  /// The Level items of count 0 are what a new record wears: exactly its default skins.
  void CheckStartingItems(const std::string& file) {
    // A default-constructed record supplies the expected names, so a changed default skin is
    // checked without touching this code.
    const PlayerData fresh;
    // Only these two types may have starting items. A Level item of count 0 of another type, such
    // as an accessory, finds no entry here and is a fault.
    std::map<ItemType, std::string> worn = {{ItemType::PlayerSkin, fresh.PLAYER_SKIN},
                                            {ItemType::EnermySkin, fresh.ENERMY_HEAD}};
    std::map<ItemType, int> starting;
    for (const ItemData& item : data_.Content().Items()) {
      if (item.unlocktype != ItemUnlockType::Level || item.count != 0) continue;
      auto it = worn.find(item.type);
      if (it != worn.end() && it->second == item.name) {
        starting[item.type]++;
      } else {
        Fault("{}: starting item {} \"{}\" (Level, count 0) is not a skin a new record wears", file, item.id,
              item.name);
      }
    }
    // The reverse direction: each default skin must also have its starting item in the table, or a
    // new record would wear something that is not there.
    for (const auto& [type, name] : worn)
      if (!starting[type]) Fault("{}: no starting item (Level, count 0) named \"{}\"", file, name);
  }

  /// The daily reward popup pairs its rows with the daily items in table order.
  void CheckDailyItems(const std::string& file) {
    // Starts below any valid count, so the first daily item is never out of order.
    int previous = -1;
    for (const ItemData& item : data_.Content().Items()) {
      if (item.unlocktype != ItemUnlockType::DailyLogin) continue;
      // Equal counts are accepted. Counts of 1, 3, 2 fault the third item, because 2 is below the
      // 3 before it; 1, 3, 3 pass.
      if (item.count < previous)
        Fault("{}: daily item {} (count {}) is out of ascending order", file, item.id, item.count);
      if (item.count < 1)
        Fault("{}: daily item {} needs a count of at least 1 (its progress divides by it)", file, item.id);
      // Updated even after a fault, so the next item is compared with its direct neighbour and not
      // with the highest count so far.
      previous = item.count;
    }
  }

  // --- store, rewards, missions, tracks ---

  void CheckShop() {
    std::string file = TableFile(ContentPaths::kShopData);
    size_t shopItems = std::count_if(data_.Content().Items().begin(), data_.Content().Items().end(),
                                     [](const ItemData& item) { return item.unlocktype == ItemUnlockType::Shop; });
    Count("{}: {} rows for {} store items", file, data_.Content().StoreRows().size(), shopItems);
    for (size_t i = 0; i < data_.Content().StoreRows().size(); ++i) {
      const ShopData& row = data_.Content().StoreRows()[i];
      if (row.price < 0 || row.ad < 0) Fault("{}[{}]: a price or ad reward below 0", file, i);
    }
    // With 12 store items, 13 rows are enough and 12 are not; surplus rows are accepted.
    if (data_.Content().StoreRows().size() < shopItems + 1) {
      Fault("{}: {} rows; the store needs one more than its {} items", file, data_.Content().StoreRows().size(),
            shopItems);
    }
  }

  void CheckWinRewards(std::string_view table, const std::vector<WindRewardData>& rows) {
    std::string file = TableFile(table);
    Count("{}: {} rows", file, rows.size());
    // Reported separately because the loop below has nothing to look at in an empty table.
    if (rows.empty()) Fault("{}: no row; every win pays from it", file);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].gold < 0) Fault("{}[{}]: \"gold\" {} is below 0", file, i, rows[i].gold);
  }

  void CheckMissions() {
    std::string file = TableFile(ContentPaths::kEventData);
    std::map<int, int> byDiff;
    std::set<int32_t> ids;
    for (const EventData& mission : data_.Content().Missions()) {
      // Unknown difficulties are counted too, but the summary and the last loop read only 1 to 3;
      // the range test below reports the others.
      byDiff[mission.diff]++;
      if (mission.id == 0) Fault("{}: mission \"{}\" has id 0, the complete-all entry's key", file, mission.detail);
      if (!ids.insert(mission.id).second) Fault("{}: mission id {} appears twice", file, mission.id);
      if (mission.diff < kFirstDifficulty || mission.diff > kLastDifficulty) {
        Fault("{}: mission {} has difficulty {}, not 1 to 3", file, mission.id, mission.diff);
      }
      // A type in range but not allowed for an ordinary mission. The range test after it stops
      // above this value, so one mission does not get both faults.
      if (mission.type == EventType::CompleteAllEvent)
        Fault("{}: mission {} is of the complete-all type", file, mission.id);
      auto type = static_cast<int>(mission.type);
      if (type < 0 || type > kLastMissionType) Fault("{}: mission {} has the unknown type {}", file, mission.id, type);
      if (mission.value < 0 || mission.reward < 0)
        Fault("{}: mission {} has a count or reward below 0", file, mission.id);
    }
    Count("{}: {} missions ({} / {} / {} of difficulty 1 / 2 / 3)", file, data_.Content().Missions().size(), byDiff[1],
          byDiff[2], byDiff[3]);
    // Each difficulty needs at least one mission. Those absent from the table read as 0 here.
    for (int diff = kFirstDifficulty; diff <= kLastDifficulty; ++diff)
      if (!byDiff[diff]) Fault("{}: no mission of difficulty {}", file, diff);
  }

  // One check for both event tracks, whose step and type enums differ; the caller passes the
  // matching complete-all value.
  template <class Step, class Type>
  void CheckTrack(std::string_view table, const std::vector<Step>& steps, Type completeAll) {
    std::string file = TableFile(table);
    Count("{}: {} steps", file, steps.size());
    if (steps.size() < 2) Fault("{}: {} records; a track needs a step and the complete-all record", file, steps.size());
    std::set<int32_t> ids;
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      // Compared as i + 1 because the size is unsigned and subtracting 1 from it would wrap for an
      // empty list.
      bool last = i + 1 == steps.size();
      if (step.id == 0) Fault("{}: step {} has id 0, the complete-all claim's key", file, i);
      if (!ids.insert(step.id).second) Fault("{}: step id {} appears twice", file, step.id);
      // Together with the next test this fixes the complete-all record to exactly one place, the
      // end of a non-empty track.
      if (last && step.type != completeAll) Fault("{}: the last record must be the complete-all record", file);
      if (!last && step.type == completeAll) Fault("{}: complete-all record {} is not the last one", file, step.id);
      // Reward kind 1 carries an item id in `reward`, so it must be in the item table. The value
      // is not looked up for other kinds.
      if (static_cast<int>(step.rewardtype) == 1 && !data_.Content().FindItem(step.reward)) {
        Fault("{}: step {} rewards item {}, which is not in the item table", file, step.id, step.reward);
      }
    }
  }

  // --- folders ---

  /// Every skeleton file reads as the game's skeletons read it.
  void CheckSkeletons() {
    std::vector<engine::ResourceFile> files = engine::Resources::List(kSkeletonsFolder);
    Count("{}: {} skeletons", kSkeletonsFolder, files.size());
    for (const engine::ResourceFile& file : files) {
      if (file.path.extension() != ".json") continue;
      std::string error;
      if (!engine::SkeletonLibrary::Load(file.name, &error))
        Fault("{}/{}.json: {}", kSkeletonsFolder, file.name, error);
    }
  }

  /// Every sprite file of every folder under sprites/ reads as the game's sprites read.
  void CheckSprites() {
    std::error_code ec;
    const fs::path root = engine::Resources::ContentDirectory() / kSpritesFolder;
    // The root is added by hand, since the iterator below yields only what lies beneath it.
    std::vector<std::string> folders = {std::string(kSpritesFolder)};
    // The walk reports errors through `ec` and stops at the first one instead of throwing. Folder
    // names are kept relative to the content directory with forward slashes, the form that is
    // passed to Resources::List.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_directory(ec)) folders.push_back(fs::relative(it->path(), engine::Resources::ContentDirectory()).generic_string());
    size_t count = 0;
    for (const std::string& folder : folders) {
      for (const engine::ResourceFile& file : engine::Resources::List(folder)) {
        if (file.path.extension() != ".json" && file.path.extension() != ".png") continue;
        ++count;
        std::string error;
        if (!engine::SpriteRegistry::Load(file.path, &error))
          Fault("{}/{}{}: {}", folder, file.name, file.path.extension().string(), error);
      }
    }
    Count("{}: {} sprites in {} folders", kSpritesFolder, count, folders.size());
  }

  /// The skin names of a skeleton that reads; nullopt when it does not (its own fault says why).
  std::optional<std::set<std::string>> SkinsOf(std::string_view skeleton) {
    // Drops the leading folder and its slash, 10 characters for "skeletons/", because the library
    // is asked by bare name. The argument must therefore begin with that folder.
    std::string_view name = skeleton.substr(kSkeletonsFolder.size() + 1);
    std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonLibrary::Load(name);
    if (!data) {
      // Only an absent file is reported here; CheckSkeletons reports one that exists but does not
      // read.
      if (!engine::Resources::LoadText(std::string(skeleton) + ".json")) Fault("{}.json: missing", skeleton);
      return std::nullopt;
    }
    std::set<std::string> skins;
    for (const engine::Skin& skin : data->skins) skins.insert(skin.Name());
    Count("{}.json: {} skins", skeleton, skins.size());
    return skins;
  }

  void CheckFolders() {
    Count("{}: {} sprites", ContentPaths::kIconShop, data_.Content().ItemIcons().size());
    Count("{}: {} sprites", ContentPaths::kBgs, data_.Content().Backgrounds().size());
    Count("{}: {} sprites", ContentPaths::kRoads, data_.Content().Roads().size());
    Count("{}: {} sprites", ContentPaths::kDecos, data_.Content().Decorations().size());
    Count("{}: {} sprites", ContentPaths::kHalloweenDecos, data_.Content().HalloweenDecorations().size());
    Count("{}: {} clips", ContentPaths::kAudioClip, data_.Content().AudioClips().size());

    std::set<std::string> icons;
    for (const SpriteAsset& sprite : data_.Content().ItemIcons()) icons.insert(sprite.name);
    std::optional<std::set<std::string>> catSkins = SkinsOf(ContentPaths::kPlayerSkeleton);
    std::optional<std::set<std::string>> watcherSkins = SkinsOf(ContentPaths::kEnemySkeleton);
    // Skipped when the skeleton did not load, as its own fault already covers that.
    if (watcherSkins && !watcherSkins->count(kNoAccessorySkin)) {
      Fault("{}.json: no skin \"{}\", which a new record wears as its accessory", ContentPaths::kEnemySkeleton,
            kNoAccessorySkin);
    }
    for (const ItemData& item : data_.Content().Items()) {
      if (!icons.count(item.name))
        Fault("item {} \"{}\": no icon {}/{}", item.id, item.name, ContentPaths::kIconShop, item.name);
      bool player = item.type == ItemType::PlayerSkin;
      // Accessories and heads are both skins of the watcher's skeleton, so anything that is not a
      // player skin is looked up there.
      const std::optional<std::set<std::string>>& skins = player ? catSkins : watcherSkins;
      std::string_view skeleton = player ? ContentPaths::kPlayerSkeleton : ContentPaths::kEnemySkeleton;
      // With no skin list the test is passed over; otherwise one bad skeleton would add a fault
      // for each item that uses it.
      if (skins && !skins->count(item.name))
        Fault("item {} \"{}\": no skin of that name in {}.json", item.id, item.name, skeleton);
    }
  }

  // --- settings ---

  /// settings.json, read as the game's start reads it; then the ad inventory it names.
  void CheckSettings() {
    std::string error;
    std::optional<Settings> settings = Settings::Read(&error);
    // Without settings there is no inventory name to follow, so the check ends at this fault.
    if (!settings) return Fault(error);
    CheckAdInventory(settings->ads.inventory);
  }

  /// The house ads the desktop ad services serve, read as they read them, and their pictures.
  void CheckAdInventory(const std::string& resource) {
    std::optional<std::string> text = engine::Resources::LoadText(resource);
    if (!text) return Fault("{}.json: missing", resource);
    std::string error;
    std::optional<sdk::AdInventory> inventory = sdk::AdInventory::Parse(*text, &error);
    if (!inventory) return Fault("{}.json: {}", resource, error);
    for (size_t i = 0; i < inventory->ads.size(); ++i) {
      const sdk::HouseAd& ad = inventory->ads[i];
      // An empty picture name means the ad has none and is accepted; only a name that finds no
      // sprite is a fault.
      for (const auto& [field, sprite] : {std::pair{"sprite", &ad.sprite}, std::pair{"icon", &ad.icon}})
        if (!sprite->empty() && !engine::SpriteRegistry::Get(*sprite))
          Fault("{}.json: ads[{}].{}: no sprite {}/{}", resource, i, field, kSpritesFolder, *sprite);
    }
    Count("ad inventory: {}", resource);
  }

  const DataManager& data_;
  std::vector<std::string> counts_;
  std::vector<std::string> faults_;
};

// Returns 0 when the content passes, 1 when it has faults and 2 when the check could not start.
// Setup problems go to `err`, the report to `out`.
int Check(const std::string& contentDir, std::ostream& out, std::ostream& err, const std::string& generatedDir) {
  std::string error;
  if (!engine::Resources::SetContentDirectory(contentDir, generatedDir, &error)) {
    err << "content-check: " << error << "\n";
    return 2;
  }
  // Made before the engine and the data manager, so preferences they read or write during the
  // check are those of the temporary store and not the player's.
  ScratchPreferences prefs;
  if (!prefs.ok()) {
    err << "content-check: cannot make a temporary folder for the preference store\n";
    return 2;
  }
  // Created only when no engine is running yet. Being declared after `prefs`, it is destroyed
  // first, while the temporary store is still open.
  std::optional<engine::Engine> ownEngine;
  if (!engine::Engine::Exists()) ownEngine.emplace();
  // Must come before the component is added below, so that a second manager is never created
  // beside a running one.
  if (DataManager::Instance()) {
    err << "content-check: a data manager is already running; run the check on its own\n";
    return 2;
  }

  engine::GameObject* host = engine::GameObject::Create("DataManager");
  // The component is added to an inactive object and activated only after console output is off,
  // which keeps lines logged during activation out of the report.
  host->SetActive(false);
  DataManager* data = host->AddComponent<DataManager>();
  // The readers' own error lines come back as faults; keep the output to the report.
  engine::Log::SetConsoleEnabled(false);
  host->SetActive(true);
  ContentChecker checker(*data);
  checker.Run();
  engine::Log::SetConsoleEnabled(true);
  checker.Print(out);
  // Destroyed only after the checker has finished with the manager it refers to; Passed() reads
  // just the checker's own list.
  engine::Destroy(host);
  return checker.Passed() ? 0 : 1;
}

}  // namespace

// Uses the caller's manager, preferences and content folder as they are, and returns the faults
// alone; the counts are dropped. An empty result means the content passed.
std::vector<std::string> CheckLoadedContent(const DataManager& data) {
  ContentChecker checker(data);
  checker.Run();
  return checker.Faults();
}

int RunContentCheck(const std::string& contentDir, std::ostream& out, std::ostream& err,
                    const std::string& generatedDir) {
  try {
    // An exception from any step ends here with code 1, the same as content with faults, so a
    // caller needs the text in `err` to tell the two apart. Locals of Check are unwound first,
    // which restores the earlier preference store.
    return Check(contentDir, out, err, generatedDir);
  } catch (const std::exception& e) {
    err << "content-check: stopped by an unexpected error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace game
