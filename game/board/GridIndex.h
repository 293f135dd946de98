#pragma once
// A cell address: column from the left, row from the top, both from 0; (-1, -1) is no cell.
struct GridIndex {
  int x = -1;
  int y = -1;
  constexpr bool operator==(const GridIndex&) const = default;
  constexpr bool IsNone() const { return x < 0 || y < 0; }
};
