#pragma once
// Figure sets loaded once and shared by every figure that shows them.
#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine::SkeletonLibrary {

// The set in assets/<relativePath>, read on first use. Throws SkeletonDataError for a broken or
// missing file (content errors stop the game with that message).
std::shared_ptr<const SkeletonData> Get(std::string_view relativePath);
bool IsLoaded(std::string_view relativePath);
// Drops the library's references; figures keep the data they hold.
void Clear();

}  // namespace engine::SkeletonLibrary
