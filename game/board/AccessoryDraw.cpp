/*
 * Rolls for an accessory first and then picks one from the kind's table; a failed roll, unloaded
 * content or no item drawn gives -1.
 */
#include "game/board/AccessoryDraw.h"

#include "engine/core/Random.h"
#include "game/content/Content.h"

namespace {
constexpr float kAccessoryChance = 0.25f;
}

int DrawAccessory(AccessoryKind kind) {
  if (!(engine::Random::Value() < kAccessoryChance) || !Content::Loaded()) return -1;
  const ItemsData& table = kind == AccessoryKind::Hat ? Content::Get().hats : Content::Get().glasses;
  const ItemsData::ItemIcon* drawn = table.GetRandom();
  return drawn ? drawn->id : -1;
}
