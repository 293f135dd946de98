#pragma once
// Draw layers of the board, back to front. Within a layer the order separates a piece's parts.
struct BoardSorting {
  static constexpr int DeleteHouse = -12;
  static constexpr int Tiles = -10;         // tile 0, highlight 1, faded cat 2, away marker 3
  static constexpr int Pieces = 0;          // shadow 0, figure 1, glasses 2, hat 3, box 1
  static constexpr int Badges = 2;          // a cell's level badge reads over its cat
  static constexpr int LiftedPieces = 5;    // the piece under the finger draws over everything else
  static constexpr int Effects = 20;

  static constexpr int TileOrder = 0, HighlightOrder = 1, FadedCatOrder = 2, AwayMarkerOrder = 3, BadgeOrder = 4;
  static constexpr int ShadowOrder = 0, FigureOrder = 1, GlassesOrder = 2, HatOrder = 3;
};
