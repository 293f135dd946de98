/*
 * Keeps a process-wide table of names that resolve to screen positions, with single names and
 * prefix families in separate ordered maps. Positions come from callbacks run at query time, so
 * none is stored here. Known answers without running a callback, whereas Resolve and List do run
 * them.
 */
#include "engine/testing/Targets.h"

#include <map>

namespace engine::Targets {
namespace {
struct Registry {
  // The transparent comparator lets find and count take a string_view without building a string.
  std::map<std::string, Resolver, std::less<>> single;
  std::map<std::string, Family, std::less<>> families;
};
Registry& Get() {
  static Registry registry;
  return registry;
}
}  // namespace

void Publish(std::string name, Resolver resolver) { Get().single[std::move(name)] = std::move(resolver); }

void Unpublish(std::string_view name) {
  auto& m = Get().single;
  if (auto it = m.find(name); it != m.end()) m.erase(it);
}

void PublishFamily(std::string prefix, Family family) { Get().families[std::move(prefix)] = std::move(family); }

void UnpublishFamily(std::string_view prefix) {
  auto& m = Get().families;
  if (auto it = m.find(prefix); it != m.end()) m.erase(it);
}

std::optional<Vec2> Resolve(std::string_view name) {
  Registry& r = Get();
  // An exact name settles the answer even when its resolver is empty or returns nothing; the
  // families are not tried then.
  if (auto it = r.single.find(name); it != r.single.end()) return it->second ? it->second() : std::nullopt;
  // Prefixes are tried in map order, so the shorter of two nested ones wins: with "a:" and "a:b:"
  // published, "a:b:1" goes to "a:" with the rest "b:1".
  for (const auto& [prefix, family] : r.families)
    if (name.substr(0, prefix.size()) == prefix && family.resolve) return family.resolve(name.substr(prefix.size()));
  return std::nullopt;
}

bool Known(std::string_view name) {
  Registry& r = Get();
  if (r.single.count(name)) return true;
  for (const auto& [prefix, family] : r.families)
    if (name.substr(0, prefix.size()) == prefix) return true;
  return false;
}

void List(std::vector<std::pair<std::string, Vec2>>& out) {
  Registry& r = Get();
  for (const auto& [name, resolver] : r.single)
    if (resolver)
      if (auto p = resolver()) out.emplace_back(name, *p);
  for (const auto& [prefix, family] : r.families)
    if (family.list) family.list(out);
}

void Clear() {
  Get().single.clear();
  Get().families.clear();
}

}  // namespace engine::Targets
