/*
 * Runs a gift box from its drop to its opening. SetPosition starts the fall and clears IsReady,
 * the landing sets it again, and only then does UnBox, reached by a tap through TouchBusy, do
 * anything. Opening puts a cat on the box's cell through the board manager, returns the box to its
 * pool and plays two effects.
 */
#include "game/board/BoxBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/AccessoryDraw.h"
#include "game/board/BoardArt.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardSorting.h"
#include "game/board/GameManager.h"
#include "game/content/GameConfig.h"

using Sound = AudioEnums::SoundId;

BoxBehaviour& BoxBehaviour::SetPosition(engine::Vec3 position) {
  // Finish the previous drop first, so that its landing cannot overtake this one.
  engine::Tweens::CompleteAll(gameObject());
  // The landing callback sets this to true, so it is cleared only after the earlier drop has been
  // finished.
  IsReady = false;
  transform().SetPosition({position.x, position.y + kDropHeight, 0});
  // The callback holds a handle, not a raw pointer: if the box is gone before it lands, nothing
  // happens.
  const engine::Handle<BoxBehaviour> self(this);
  engine::DOMoveY(transform(), position.y, Durations::DurationDrop).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (BoxBehaviour* box = self.Get()) {
      box->IsReady = true;
      SoundManagerExtension::PlayAudioSound(box, Sound::BoxAppear);
    }
  });
  return *this;
}

BoxBehaviour& BoxBehaviour::TouchBusy() {
  UnBox();
  return *this;
}

void BoxBehaviour::SetLifted(bool lifted) {
  if (engine::SpriteRenderer* r = _SpriteBox.Get()) r->sortingLayer = lifted ? BoardSorting::LiftedPieces : BoardSorting::Pieces;
}

void BoxBehaviour::SetIcon(BoxEnums::BoxId id) {
  // Without picture data the sprite is cleared, so a reused box does not keep an old icon.
  if (engine::SpriteRenderer* r = _SpriteBox.Get()) r->sprite = _BoxData ? _BoxData->Box(id) : nullptr;
}

void BoxBehaviour::UnBox() {
  if (!IsReady) return;
  IsReady = false;  // one opening per box, even if asked twice in a frame
  SoundManagerExtension::PlayAudioSound(this, Sound::BoxOpen);
  const int hat = DrawAccessory(AccessoryKind::Hat);
  const int glasses = DrawAccessory(AccessoryKind::Glasses);
  // Read before the box goes back to its pool, because both effects play afterwards at this spot.
  const engine::Vec3 at = GetPosition();
  if (GameManager* board = GameManager::Instance()) board->SetBaseItemGrid(_ItemNodeData, _XColumn, _YRow, hat, glasses);
  PoolExtension::SetPool(PoolEnums::PoolId::BaseItemBox, gameObject());
  BoardHudLink::Get().PlayEffect(BoardEffect::TapBox, at);
  BoardHudLink::Get().PlayEffect(BoardEffect::FireWork, at);
}
