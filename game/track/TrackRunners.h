#pragma once
// Cats to the track and back: the drop on the track, the restore at start and the call-back,
// with the bases, the cell markers and the save kept in step.
#include "game/track/TrackBoard.h"

class TrackBases;

namespace TrackRunners {

inline constexpr float kBackSeconds = 0.2f;  // a called-back runner's walk to its cell

// The dragged cat of cell (px, py) was released in the drop zone: a runner of its level enters
// at the start waypoint. False (with sound Backward, nothing changed) when no runner can be had;
// the board then returns the cat to its cell.
bool SetItemForMinerGold(TrackBases& bases, ITrackBoard& board, int px, int py, ITrackCat& cat);
// At start, after the board's cats are loaded: every saved runner whose cell holds a cat runs
// again from a random waypoint. Runners beyond the bases of the level stay on the board.
void LoadBaseMoving(TrackBases& bases, ITrackBoard& board);
// A tap on the busy cat of (x, y): its runner leaves the track and walks back to the cell.
void TouchBusy(TrackBases& bases, ITrackBoard& board, int x, int y, ITrackCat& cat);
// Walks `runner` back to cell (x, y); on arrival the cat rests there again and the runner goes
// back to its pool.
void SetItemBackToNode(ITrackBoard& board, int x, int y, BasePlaneMoving& runner, ITrackCat& cat);

}  // namespace TrackRunners
