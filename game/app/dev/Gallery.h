#pragma once
// The art review sheet (`tidepool --gallery FILE.png`): every cat skin, accessory, box, badge,
// icon, button, reward, flag and effect drawn by the game's own renderer on one tall PNG, each
// named. Runs headless, prints where it wrote and exits. It draws with the GPU renderer when one
// opens (as a phone does), else in software; `--set gallery.renderer=software` asks for software.
#include <string>
#include <string_view>

#include "engine/runtime/CommandLine.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/app/dev/GalleryLayout.h"

// The sheet is drawn at twice the reference size: 2160 pixels wide.
inline constexpr int kGalleryScale = 2;

// Process exit code: 0 when the sheet was written.
int RunGallery(const engine::LaunchOptions& options);

// Every picture under the asset roots' svg/ folder with its size, folders in the order the
// review reads them (board, track, ui, rewards, flags, icon, fx, then any other).
GalleryInput ListGalleryPictures(std::string& error);

// The moment of `animation` at which the head bone is furthest from its rest pose (turned or
// moved); 0 for an animation the data lacks.
float WidestHeadSwing(const engine::SkeletonData& data, std::string_view animation);
