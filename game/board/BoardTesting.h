#pragma once
// What scripts and the state snapshot see of the board: the targets `cell:X,Y` (every cell in
// play) and `delete` (the delete house), in reference pixels, and the "board" section of the
// state: columns, rows, cells in play, and per cell its kind, level and busy flag, plus the
// board's input flags.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

class GameManager;

namespace BoardTesting {

// Publishes the targets and adds the state filler; returns the filler's id.
int Publish();
void Unpublish(int fillerId);

// The board's part of the snapshot.
nlohmann::json State(const GameManager& board);
// Reference pixels of a world point through the main camera, or nothing without one.
std::optional<engine::Vec2> WorldToReference(engine::Vec3 world);

}  // namespace BoardTesting
