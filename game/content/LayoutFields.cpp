/*
 * Reads points, colours and picture names from a content row and reports a malformed one through
 * Fail under its field name. Point and Colour check the number of elements first, then test each
 * as raw JSON before converting it.
 */
#include "game/content/LayoutFields.h"

#include <cmath>

namespace LayoutFields {

// `min` and `max` are both allowed values. The message shows them cut to whole numbers, so a limit
// of 0.5 reads as 0.
engine::Vec2 Point(const ContentRow& r, std::string_view field, double min, double max) {
  if (r.Count(field) != 2) r.Fail(field, "needs two numbers");
  float v[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const nlohmann::json& e = r.Element(field, i).json();
    // is_number has to come first: get<double>() on a text element throws the JSON library's own
    // type error, which does not name the field.
    if (!e.is_number() || !std::isfinite(e.get<double>()) || e.get<double>() < min || e.get<double>() > max)
      r.Fail(field, "needs two numbers in " + std::to_string(static_cast<int>(min)) + ".." +
                        std::to_string(static_cast<int>(max)));
    v[i] = static_cast<float>(e.get<double>());
  }
  return {v[0], v[1]};
}

engine::Color Colour(const ContentRow& r, std::string_view field) {
  if (r.Count(field) != 4) r.Fail(field, "needs four numbers 0..255 (red, green, blue, alpha)");
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const nlohmann::json& v = r.Element(field, i).json();
    if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 255) r.Fail(field, "needs four numbers 0..255");
    // Maps 0..255 to 0..1: 51 becomes 0.2 and 255 becomes 1.
    c[i] = static_cast<float>(v.get<double>() / 255.0);
  }
  return {c[0], c[1], c[2], c[3]};
}

std::string Picture(const ContentRow& r, std::string_view field, const PictureCheck& exists) {
  std::string name = r.String(field);
  // A null `exists` accepts the name unchecked.
  if (exists && !exists(name)) r.Fail(field, "no picture named '" + name + "'");
  return name;
}

}  // namespace LayoutFields
