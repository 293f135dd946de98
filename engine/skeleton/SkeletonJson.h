#pragma once
// Reads a figure set from its JSON file (FORMAT.md) into SkeletonData, validating every field.
// A broken file stops with one message naming the file, the section and the item, e.g.
//   skeleton/cats-a.json: animations.idle-3.bones.tail.rotate[2]: time must not decrease
#include <functional>
#include <stdexcept>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

class SkeletonDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Answers whether an attachment's picture exists (path under assets/).
using SkeletonImageCheck = std::function<bool(std::string_view image)>;

// `source` names the file in messages. Without `imageExists` the pictures are not looked for.
// Throws SkeletonDataError.
SkeletonData ParseSkeletonData(std::string_view json, std::string_view source,
                               const SkeletonImageCheck& imageExists = {});

// Reads assets/<relativePath> through AssetPath and checks that every picture exists there too.
// Throws SkeletonDataError.
SkeletonData LoadSkeletonData(std::string_view relativePath);

}  // namespace engine
