#include "game/app/figures/CatFigures.h"

#include <string>

#include "engine/skeleton/SkeletonLibrary.h"
#include "game/content/ContentFile.h"

namespace {

// Every name the game passes to a figure of this set must be in it; finding out at load names
// the file, where a missing name at play time would only log.
void Check(const engine::SkeletonData& data, CatFigures::Set set) {
  const auto missing = [&](std::string_view what, std::string_view name) {
    throw ContentError(data.source + ": no " + std::string(what) + " \"" + std::string(name) + "\"");
  };
  const int first = set == CatFigures::Set::II ? CatsEnums::kSkins / 2 : 0;
  for (int i = first; i < first + CatsEnums::kSkins / 2; ++i) {
    const std::string_view skin = CatsEnums::GetKey(static_cast<CatsEnums::CatsId>(i));
    if (data.FindSkin(skin) < 0) missing("skin", skin);
  }
  for (std::string_view animation : CatsEnums::AnimationKey)
    if (!data.Animation(animation)) missing("animation", animation);
  for (std::string_view animation : CatsEnums::AnimationRunKey)
    if (!data.Animation(animation)) missing("animation", animation);
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> CatFigures::Get(Set set) {
  // Checked on every call, not only the first: a set that failed once stays in the library, and
  // must not pass unchecked later. The check is a few dozen name lookups, made when figures are.
  std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonLibrary::Get(Path(set));
  Check(*data, set);
  return data;
}
