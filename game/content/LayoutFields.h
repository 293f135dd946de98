#pragma once
// The field readers every authored layout shares: points and sizes in reference pixels, colours
// as 0..255 quadruples, picture names that must have a file. Each throws ContentError naming the
// file, row and field at fault.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/content/ContentFile.h"

namespace LayoutFields {

using PictureCheck = std::function<bool(const std::string&)>;

// Two finite numbers in [min, max].
engine::Vec2 Point(const ContentRow& r, std::string_view field, double min = -4000, double max = 4000);
// A width and height: two numbers in 1..4000.
inline engine::Vec2 Extent(const ContentRow& r, std::string_view field) { return Point(r, field, 1, 4000); }
// One length in 0..4000.
inline float Size(const ContentRow& r, std::string_view field) { return static_cast<float>(r.Number(field, 0, 4000)); }
// Red, green, blue and alpha in 0..255.
engine::Color Colour(const ContentRow& r, std::string_view field);
// A picture name; `exists` (null: not checked) tells whether it has a file.
std::string Picture(const ContentRow& r, std::string_view field, const PictureCheck& exists);

}  // namespace LayoutFields
