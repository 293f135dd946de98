#pragma once
// The two cat figure sets: set I dresses Cat-1..Cat-16, set II Cat-17..Cat-32; both play
// idle-1..idle-26 and run. Each is read on first use and shared by every figure.
#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"
#include "game/core/CatalogueEnums.h"

struct CatFigures {
  enum class Set { I, II };

  static constexpr std::string_view kPathI = "skeleton/cats-a.json";
  static constexpr std::string_view kPathII = "skeleton/cats-b.json";

  static constexpr std::string_view Path(Set set) { return set == Set::II ? kPathII : kPathI; }
  static constexpr Set SetOf(CatsEnums::CatsId skin) { return CatsEnums::IsSkeletonCatsII(skin) ? Set::II : Set::I; }

  // The set's data, read the first time it is asked for. A set that is missing or broken, or that
  // lacks one of its skins or the animations the game plays, stops the game: engine's
  // SkeletonDataError for the file, ContentError naming the file and the missing name.
  static std::shared_ptr<const engine::SkeletonData> Get(Set set);
  static std::shared_ptr<const engine::SkeletonData> For(CatsEnums::CatsId skin) { return Get(SetOf(skin)); }
};
