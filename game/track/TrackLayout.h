#pragma once
// The racetrack as authored: waypoints and lines from content/track.json, pictures, markers,
// drop zone and effects from the "track" section of content/layout.json, and the track's pools.
// All positions are world units.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/track/TrackBand.h"

struct TrackPool {
  int quantity = 0;
  bool expand = false;
};

struct TrackLayout {
  std::vector<engine::Vec3> waypoints;  // closed loop, waypoint 0 on the end line
  int startIndexPoint = 0;
  TrackBand band;  // the stadium the waypoints run along

  std::string picture;  // the track itself
  engine::Vec3 pictureCentre;
  std::string startLinePicture, endLinePicture;
  engine::Vec3 startLine, endLine;
  engine::Color tint;  // markers and end line

  engine::Vec3 markerAnchor;  // _TransformLine: parent of the markers, centre of the drop zone
  float markerRotation = 0;   // degrees
  float markerHeight = 0, markerGap = 0;
  int markersPerRow = 8;
  std::string markerTaken, markerFree;
  engine::Vec3 labelCentre;
  std::string labelPlate;
  float labelTextSize = 34;
  engine::Vec2 dropZoneSize;

  engine::Vec3 coinPile;
  std::vector<std::string> coinPileFrames;

  float walkerY = 0, walkerStartX = 0, walkerEndX = 0, walkerFrameSeconds = 0.1f;
  std::vector<std::string> walkerFrames;

  float runnerSize = 1;
  TrackPool runnerPool, raiseGoldPool;
};

// Throws ContentError naming the file and key at fault.
TrackLayout LoadTrackLayout(const std::filesystem::path& contentDir);

// Picture names as the sprite service takes them ("track/end-line" for "track/end-line.svg").
std::string PictureName(const std::string& file);
