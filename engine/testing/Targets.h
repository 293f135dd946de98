#pragma once
// Named places on screen that scripts can point at (`tap cell:0,1`, `tap button:OpenShop`). The game
// publishes them; positions are in reference pixels of the 1080 x 1920 canvas.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine::Targets {

// Returns the position now, or nothing while the target is not on screen.
using Resolver = std::function<std::optional<Vec2>()>;
void Publish(std::string name, Resolver resolver);
void Unpublish(std::string_view name);

// A family of targets sharing a prefix ("cell:", "button:"): resolves the rest of the name and
// lists every member for the state dump.
struct Family {
  std::function<std::optional<Vec2>(std::string_view rest)> resolve;
  std::function<void(std::vector<std::pair<std::string, Vec2>>& out)> list;
};
void PublishFamily(std::string prefix, Family family);
void UnpublishFamily(std::string_view prefix);

std::optional<Vec2> Resolve(std::string_view name);
bool Known(std::string_view name);  // published, whether on screen or not
void List(std::vector<std::pair<std::string, Vec2>>& out);
void Clear();

}  // namespace engine::Targets
