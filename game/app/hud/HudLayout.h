#pragma once
// The authored layout of the game HUD: where every counter, bar and button sits (layout.json:
// "hud" and "buttons") and how its effects look and how many of them are pooled (hud.json).
// Positions are centres in reference pixels of the 1080 x 1920 canvas (y down).
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct HudPicture {
  engine::Vec2 centre;
  engine::Vec2 size;
  std::string image;  // sprite name (no ".svg")
};

struct HudCounter {
  HudPicture plate;
  HudPicture icon;
  engine::Vec2 textCentre;
  float textSize = 40;
  std::string button;  // handler of the button laid over the counter; empty: none
};

struct HudButton {
  std::string name;  // the handler it calls
  engine::Vec2 centre;
  engine::Vec2 size;     // of the picture
  engine::Vec2 hitSize;  // of the tappable area
  std::string image;
  bool visible = true;
  std::optional<HudPicture> noticeBadge;  // size from hud.json
  std::optional<HudPicture> aura;         // centred on the button
  std::optional<HudPicture> effect;       // ambient effect, centred on the button
  // The box button only: the ring behind and its radial fill.
  std::string ringBack, ringFill;
};

struct HudPool {
  int quantity = 0;
  bool expand = false;
};

// One pop effect: the picture grows from start_scale to end_scale while it turns `spin` degrees
// and fades out; `sparkles` small pictures fly out to `sparkleDistance` meanwhile.
struct HudPopLook {
  std::string image;
  engine::Vec2 size;
  float duration = 0.5f;
  float startScale = 0.3f, endScale = 1.1f;
  float spin = 0;
  int sparkles = 0;
  std::string sparkleImage;
  float sparkleSize = 30, sparkleDistance = 0;
  HudPool pool;
};

struct HudLabelLook {
  std::string image;  // picture behind the text
  engine::Vec2 size;
  float textSize = 40;
  engine::Color colour = engine::Color::White();
  HudPool pool;
};

struct HudLayout {
  // Screen mapping, for positions the HUD hands to the world when no camera is live.
  float pxPerWorldUnit = 100;
  engine::Vec2 worldOriginPx{540, 960};

  engine::Rect topBar, bottomBar;  // reference pixels, x, y top-left
  std::string topBarImage, bottomBarImage;
  HudPicture levelBadge;
  engine::Vec2 levelTextCentre;
  float levelTextSize = 60;
  HudPicture expFrame;
  std::string expFill;
  float expFillInset = 0;
  engine::Vec2 expTextCentre;
  float expTextSize = 30;
  HudCounter coins, diamonds, coca;
  HudPicture earningLine;
  float earningTextSize = 36;
  std::map<std::string, HudButton, std::less<>> buttons;

  // hud.json
  int sortOrder = 0, effectsSortOrder = 40, dialogEffectsSortOrder = 100;
  engine::Color textColour = engine::Color::White();
  engine::Color outlineColour = engine::Color::Hex(0x5b3a29);
  float outlineWidth = 5;
  HudPicture flyingCoin, flyingDiamond;
  HudPool flyingCoinPool, flyingDiamondPool;
  float raiseGoldTextSize = 44;
  engine::Color raiseGoldColour = engine::Color::Hex(0xffd34d);
  engine::Vec2 raiseGoldBox{500, 80};
  HudPool raiseGoldPool;
  std::map<std::string, HudPopLook, std::less<>> effects;  // by pool name
  HudLabelLook levelUp, levelUpItem;
  float ambientSecondsPerTurn = 6, ambientPulseScale = 0.05f, ambientPulseSeconds = 0.7f;
  HudPicture luckyWheelDisc;  // centre: offset from the button's centre
  float luckyWheelSecondsPerTurn = 2.5f;
  engine::Vec2 missionNoticeOffset;
  engine::Vec2 missionNoticeSize{48, 48};
  std::string missionNoticeImage;
  engine::Vec2 noticeBadgeSize{48, 48};

  const HudButton* Button(std::string_view name) const {
    auto it = buttons.find(name);
    return it == buttons.end() ? nullptr : &it->second;
  }
};

// Reads layout.json and hud.json from the content folder (or each from its own); throws
// ContentError naming the file and key at fault. Every HUD handler's button must be laid out.
HudLayout LoadHudLayout(const std::filesystem::path& contentDir);
HudLayout LoadHudLayout(const std::filesystem::path& layoutDir, const std::filesystem::path& looksDir);

// The layout of this run, loaded with the other content at start-up so that a mistake stops the
// game before it plays; BuildHud reads it (and loads the game's own files when none was set).
void SetHudLayout(HudLayout layout);
const HudLayout* CurrentHudLayout();
