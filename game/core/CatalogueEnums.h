/*
 * Defines small enums with fixed values and, for the cats, the tables that turn an id into a skin
 * or animation key. CatsId and AnimationId have no enumerators: their values come from casts, or
 * for skins from Cat, GetNextId and GetPreviousId. GetKey reads an id outside its table as the
 * nearest end, while the random pickers skip ids and return a key directly.
 */
#pragma once
// Constant tables of the catalogue: currencies, box kinds, directions, cat skins and animations.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Random.h"

struct CurrencyEnums {
  enum class CurrencyId { Diamonds = 0, Coca = 1, Cash = 2, Ads = 3, Lock = 4 };
};

struct BoxEnums {
  enum class BoxId { RandomBox = 0, RewardBox = 1, ShopBox = 2 };
};

struct DirectionEnums {
  enum class DirectionId { None = 0, Left = 1, Right = 2, Down = 3, Up = 4 };
};

struct CatsEnums {
  // Cat_1 ... Cat_32 are 0 ... 31.
  enum class CatsId : int {};
  // Numbers start at 1 and ids at 0: Cat(17) is id 16, the first one IsSkeletonCatsII accepts. The
  // number is not checked here; Cat(0) becomes id -1, which GetKey reads as "Cat-1".
  static constexpr CatsId Cat(int number) { return static_cast<CatsId>(number - 1); }
  // Idle_1 ... Idle_26 are 0 ... 25.
  enum class AnimationId : int {};
  enum class AnimationRunId : int { Run = 0 };

  static constexpr int kSkins = 32;
  static constexpr int kIdles = 26;

  static constexpr std::array<std::string_view, kSkins> CatsKey = {
      "Cat-1",  "Cat-2",  "Cat-3",  "Cat-4",  "Cat-5",  "Cat-6",  "Cat-7",  "Cat-8",  "Cat-9",  "Cat-10", "Cat-11",
      "Cat-12", "Cat-13", "Cat-14", "Cat-15", "Cat-16", "Cat-17", "Cat-18", "Cat-19", "Cat-20", "Cat-21", "Cat-22",
      "Cat-23", "Cat-24", "Cat-25", "Cat-26", "Cat-27", "Cat-28", "Cat-29", "Cat-30", "Cat-31", "Cat-32"};
  static constexpr std::array<std::string_view, kIdles> AnimationKey = {
      "idle-1",  "idle-2",  "idle-3",  "idle-4",  "idle-5",  "idle-6",  "idle-7",  "idle-8",  "idle-9",
      "idle-10", "idle-11", "idle-12", "idle-13", "idle-14", "idle-15", "idle-16", "idle-17", "idle-18",
      "idle-19", "idle-20", "idle-21", "idle-22", "idle-23", "idle-24", "idle-25", "idle-26"};
  // The idles that suit a cat wearing accessories.
  static constexpr std::array<std::string_view, 20> AnimationWithItems = {
      "idle-1",  "idle-3",  "idle-7",  "idle-8",  "idle-9",  "idle-10", "idle-11", "idle-12", "idle-14", "idle-15",
      "idle-16", "idle-17", "idle-19", "idle-20", "idle-21", "idle-22", "idle-23", "idle-24", "idle-25", "idle-26"};
  static constexpr std::array<std::string_view, 1> AnimationRunKey = {"run"};

  static constexpr std::string_view GetKey(CatsId id) { return CatsKey[Index(static_cast<int>(id), kSkins)]; }
  static constexpr std::string_view GetKey(AnimationId id) { return AnimationKey[Index(static_cast<int>(id), kIdles)]; }
  static constexpr std::string_view GetKey(AnimationRunId) { return AnimationRunKey[0]; }
  // Indexes without the Index guard, so it relies on Range(kIdles) staying within 0..25.
  static std::string_view GetRandomAnimationKey() { return AnimationKey[static_cast<std::size_t>(engine::LookRandom::Range(kIdles))]; }
  static std::string_view GetRandomAnimationItem() {
    // The draw is a position in this shorter list, not an AnimationId: position 2 is "idle-7",
    // while id 2 is "idle-3".
    return AnimationWithItems[static_cast<std::size_t>(engine::LookRandom::Range(static_cast<int>(AnimationWithItems.size())))];
  }
  static constexpr int GetSize() { return kSkins; }
  // Stops at the last skin instead of wrapping: id 31 gives 31 again, so a loop over the skins
  // must not wait for an id past the end.
  static constexpr CatsId GetNextId(CatsId id) { return static_cast<CatsId>(std::min(static_cast<int>(id) + 1, kSkins - 1)); }
  static constexpr CatsId GetPreviousId(CatsId id) { return static_cast<CatsId>(std::max(static_cast<int>(id) - 1, 0)); }
  // Skins 17 to 32 live in the second figure set.
  static constexpr bool IsSkeletonCatsII(CatsId id) { return static_cast<int>(id) > 15; }

 private:
  // Ids outside the table read as its nearest end rather than past it.
  static constexpr std::size_t Index(int i, int size) { return static_cast<std::size_t>(i < 0 ? 0 : (i >= size ? size - 1 : i)); }
};
