#include "game/track/TrackRunners.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackHud.h"

using SoundId = AudioEnums::SoundId;

namespace TrackRunners {
namespace {

BasePlaneMoving* TakeRunner() {
  engine::GameObject* go = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemMoving, true);
  if (!go) return nullptr;
  BasePlaneMoving* runner = go->GetComponent<BasePlaneMoving>();
  if (!runner) PoolExtension::SetPool(PoolEnums::PoolId::BaseItemMoving, *go);  // not a runner: keep it idle
  return runner;
}

// The runner stands for the cat: its level record and the running skin of its level.
void Dress(BasePlaneMoving& runner, ITrackCat& cat) {
  const ItemNodeData& d = cat.TrackData();
  runner.SetItemData(d, Content::Get().skins.GetId(d.Level));
}

}  // namespace

bool SetItemForMinerGold(TrackBases& bases, ITrackBoard& board, int px, int py, ITrackCat& cat) {
  BasePlaneMoving* runner = TakeRunner();
  if (!runner) {
    SoundManagerExtension::PlayAudioSound(nullptr, SoundId::Backward);
    return false;
  }
  bases.PlusBaseActive();
  board.SetEnableNodeIconBack(px, py);
  cat.SetDisable();
  cat.SetBusy(true);
  cat.SetPlaneMoving(runner);
  Dress(*runner, cat);
  runner->Register(Contains::StartIndexPoint);
  const engine::Vec3 start = bases.GetPositionStartLine();
  TrackHudLink::Get().InstanceFxFireWork(start);
  TrackHudLink::Get().InstanceFxTapFlower(start);
  PlayerData::SaveItemMoving(cat.TrackData().Level, px, py);
  board.OnSentToTrack();
  SoundManagerExtension::PlayAudioSound(nullptr, SoundId::PutItemsEarning);
  return true;
}

void LoadBaseMoving(TrackBases& bases, ITrackBoard& board) {
  board.ForEachCellInPlay([&](int x, int y) {
    if (PlayerData::LoadItemMoving(x, y) == -1) return;
    ITrackCat* cat = board.GetCatInGrid(x, y);
    if (!cat) return;  // the saved mark of an empty cell is ignored
    if (bases.IsMaxBaseActive()) {
      // More runners saved than the level has bases (the level table changed): this one rests.
      PlayerData::SaveItemMoving(-1, x, y);
      return;
    }
    BasePlaneMoving* runner = TakeRunner();
    if (!runner) return;
    bases.PlusBaseActive();
    board.SetEnableNodeIconBack(x, y);
    board.SetEnableNodeIconItem(cat->TrackData().Level, x, y, cat->GetKey());
    cat->SetDisable();
    cat->SetBusy(true);
    cat->SetPlaneMoving(runner);
    Dress(*runner, *cat);
    runner->Register(-1);
  });
}

void TouchBusy(TrackBases& bases, ITrackBoard& board, int x, int y, ITrackCat& cat) {
  if (BasePlaneMoving* runner = cat.GetPlaneMoving()) {
    runner->UnRegister();
    SetItemBackToNode(board, x, y, *runner, cat);
    bases.MinusBaseActive();
    PlayerData::SaveItemMoving(-1, x, y);
  }
  cat.SetPlaneMoving(nullptr);
}

void SetItemBackToNode(ITrackBoard& board, int x, int y, BasePlaneMoving& runner, ITrackCat& cat) {
  (void)cat;  // a busy cat never leaves its cell, so on arrival it is found there again
  board.SetReady(false);
  engine::Transform& node = runner.transform();
  engine::Tweens::Kill(node);
  node.SetLocalRotation(0);
  node.SetLocalScale(engine::Vec3::One());  // a pop-in still running ends here
  const engine::Handle<engine::Component> boardAlive(&board.BoardNode());
  // The cell's place is asked for every frame and again on arrival: a level-up during the walk
  // recentres the grid, and the runner and its cat must end on the cell where it is by then.
  const auto cellNow = [boardAlive, x, y, atTap = board.GetPositionWithIndex(x, y)] {
    auto* b = dynamic_cast<ITrackBoard*>(boardAlive.Get());
    return b ? b->GetPositionWithIndex(x, y) : atTap;
  };
  const engine::Vec3 from = node.position();
  // Runs on the runner's object, so Tweens::Kill(node) reaches it and it dies with the runner.
  engine::To(
      &runner.gameObject(), [] { return 0.0f; },
      [&node, from, cellNow](float t) { node.SetPosition(engine::Vec3::Lerp(from, cellNow(), t)); }, 1.0f,
      kBackSeconds)
      .OnComplete([boardAlive, x, y, &runner] {
        // The runner is the tween's target, so it exists here; the board may be gone.
        if (auto* b = dynamic_cast<ITrackBoard*>(boardAlive.Get())) {
          b->SetDisableNodeIconBack(x, y);
          b->SetDisableNodeIconItem(x, y);
          b->SetReady(true);
          if (ITrackCat* home = b->GetCatInGrid(x, y)) {
            home->SetEnable();
            home->SetBusy(false);
            home->SetPosition(b->GetPositionWithIndex(x, y));
          }
        }
        runner.ReturnToPools();
        SoundManagerExtension::PlayAudioSound(nullptr, SoundId::PutItemsBack);
      });
}

}  // namespace TrackRunners
