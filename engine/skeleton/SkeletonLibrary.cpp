/*
 * Caches parsed figure sets by path in one process-wide map, so repeated requests for the same
 * path string share one object until Clear.
 */
#include "engine/skeleton/SkeletonLibrary.h"

#include <map>
#include <string>

#include "engine/skeleton/SkeletonJson.h"

namespace engine::SkeletonLibrary {
namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Sets() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> sets;
  return sets;
}

}  // namespace

std::shared_ptr<const SkeletonData> Get(std::string_view relativePath) {
  auto& sets = Sets();
  if (const auto it = sets.find(relativePath); it != sets.end()) return it->second;
  // The load comes before the insert, so a throw leaves the map unchanged and the next call reads
  // the file again.
  auto data = std::make_shared<const SkeletonData>(LoadSkeletonData(relativePath));
  sets.emplace(std::string(relativePath), data);
  return data;
}

bool IsLoaded(std::string_view relativePath) { return Sets().find(relativePath) != Sets().end(); }

void Clear() { Sets().clear(); }

}  // namespace engine::SkeletonLibrary
