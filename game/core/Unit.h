#pragma once
// The unit suffix table: entry i (by position) is the suffix of unit i + 1.
#include <string>
#include <vector>

struct Unit {
  struct UnitProperty {
    int Id = 0;
    std::string Extension;
  };
  std::vector<UnitProperty> _UnitProperties;

  // An id at or beyond the end gives the last suffix; an empty table gives none.
  const std::string& GetExtensionWithIndex(int id) const {
    static const std::string none;
    if (_UnitProperties.empty()) return none;
    if (id < 0) id = 0;
    if (static_cast<std::size_t>(id) >= _UnitProperties.size()) return _UnitProperties.back().Extension;
    return _UnitProperties[static_cast<std::size_t>(id)].Extension;
  }
};
