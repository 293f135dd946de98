/*
 * Joins the board and the track in both directions. Board requests such as drops, call-backs, taps
 * and idle ticks go to TrackBases, TrackRunners, the payouts and the idle and earning managers,
 * while the track's questions about cells and cats go to GameManager. Each call looks up its
 * singletons afresh and does nothing, or returns an empty answer, when one is absent. Awake
 * installs the component as the board's track link and OnDestroy removes it.
 */
#include "game/track/TrackBoardLink.h"

#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoardLinks.h"
#include "game/board/GameManager.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/EarningManager.h"
#include "game/track/GameIdleAction.h"
#include "game/track/Payouts.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackRunners.h"

namespace {

// The board's own level table wins when it has one; otherwise the loaded content's table is used.
const LevelData& Levels() {
  const GameManager* gm = GameManager::Instance();
  return gm && gm->_LevelData ? *gm->_LevelData : Content::Get().levels;
}

}  // namespace

// ---- BoardCat ----
BoardCat::BoardCat(BasePlaneComponent& cat) : cat_(&cat) {}

const ItemNodeData& BoardCat::TrackData() const {
  // TrackData returns a reference, so a cat that is gone or has no record needs an empty record
  // that outlives the call.
  static const ItemNodeData none;
  const BasePlaneComponent* c = cat_.Get();
  return c && c->GetData() ? *c->GetData() : none;
}
std::string_view BoardCat::GetKey() const { return cat_ ? cat_->GetKey() : std::string_view{}; }
void BoardCat::SetEnable() {
  if (BasePlaneComponent* c = cat_.Get()) c->SetEnable();
}
void BoardCat::SetDisable() {
  if (BasePlaneComponent* c = cat_.Get()) c->SetDisable();
}
void BoardCat::SetBusy(bool busy) {
  if (BasePlaneComponent* c = cat_.Get()) c->SetBusy(busy);
}
void BoardCat::SetPlaneMoving(BasePlaneMoving* runner) {
  if (BasePlaneComponent* c = cat_.Get()) c->SetPlaneMoving(engine::Handle<BasePlaneMoving>(runner));
}
BasePlaneMoving* BoardCat::GetPlaneMoving() const { return cat_ ? cat_->GetPlaneMoving().Get() : nullptr; }
void BoardCat::SetPosition(engine::Vec3 position) {
  if (BasePlaneComponent* c = cat_.Get()) c->SetPosition(position);
}

// ---- TrackBoardLink ----
void TrackBoardLink::ForEachCellInPlay(const std::function<void(int, int)>& visit) {
  const GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (int x = 0; x < gm->_Column; ++x)
    for (int y = 0; y < gm->_Row; ++y) {
      // Ends this column only; the outer loop still goes on with row 0 of the next one.
      if (gm->IsOutOfMaxBase(x, y)) break;
      visit(x, y);
    }
}

ITrackCat* TrackBoardLink::GetCatInGrid(int x, int y) {
  const GameManager* gm = GameManager::Instance();
  // The cast turns anything on the cell that is not a cat, such as a box, into null.
  auto* cat = gm ? dynamic_cast<BasePlaneComponent*>(gm->GetNodeInGrid(x, y)) : nullptr;
  if (!cat) return nullptr;
  // One wrapper is reused for every answer, so the next call that finds a cat redirects the
  // pointer returned earlier. Use one cat before asking for another.
  cat_ = BoardCat(*cat);
  return &cat_;
}

engine::Vec3 TrackBoardLink::GetPositionWithIndex(int x, int y) {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->GetPositionWithIndex(x, y) : engine::Vec3{};
}
void TrackBoardLink::SetEnableNodeIconBack(int x, int y) {
  if (GameManager* gm = GameManager::Instance()) gm->SetEnableNodeIconBack(x, y);
}
void TrackBoardLink::SetDisableNodeIconBack(int x, int y) {
  if (GameManager* gm = GameManager::Instance()) gm->SetDisableNodeIconBack(x, y);
}
void TrackBoardLink::SetEnableNodeIconItem(int level, int x, int y, std::string_view key) {
  if (GameManager* gm = GameManager::Instance()) gm->SetEnableNodeIconItem(level, x, y, key);
}
void TrackBoardLink::SetDisableNodeIconItem(int x, int y) {
  if (GameManager* gm = GameManager::Instance()) gm->SetDisableNodeIconItem(x, y);
}
void TrackBoardLink::SetReady(bool ready) {
  if (GameManager* gm = GameManager::Instance()) gm->_IsReady = ready;
}
void TrackBoardLink::OnSentToTrack() {
  BoardTutorialLink::Get().PostCompletedTutorial(TutorialEnums::TutorialId::HowToPlayGame);
}

// ---- the board's track link ----
void TrackBoardLink::InitBaseActive() {
  if (TrackBases* b = TrackBases::Instance()) b->InitBaseActive(Levels(), PlayerData::Level);
}
void TrackBoardLink::LoadBaseMoving() {
  if (TrackBases* b = TrackBases::Instance()) TrackRunners::LoadBaseMoving(*b, *this);
}
bool TrackBoardLink::IsSetItemForMinerGold(engine::Vec3 p) {
  const TrackBases* b = TrackBases::Instance();
  return b && b->IsSetItemForMinerGold(p);
}
// The counterpart of IsSetItemForMinerGold: the drop was aimed at the track, but no base is free.
bool TrackBoardLink::IsOnFullTrack(engine::Vec3 p) {
  const TrackBases* b = TrackBases::Instance();
  return b && b->IsMaxBaseActive() && b->IsOnTrack(p);
}
bool TrackBoardLink::SetItemForMinerGold(NodeComponent& item, int px, int py) {
  TrackBases* b = TrackBases::Instance();
  auto* cat = dynamic_cast<BasePlaneComponent*>(&item);
  // Without bases, a cat or its level record, nothing is sent: the refusal sound plays and the
  // caller gets false.
  if (!b || !cat || !cat->GetData()) {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::Backward);
    return false;
  }
  // This wrapper lives only for the duration of the call; the cat itself is reached through its
  // handle.
  BoardCat c(*cat);
  return TrackRunners::SetItemForMinerGold(*b, *this, px, py, c);
}
void TrackBoardLink::CallBackRunner(BasePlaneComponent& item) {
  TrackBases* b = TrackBases::Instance();
  if (!b) return;
  BoardCat c(item);
  TrackRunners::TouchBusy(*b, *this, item.GetIndexX(), item.GetIndexY(), c);
}
void TrackBoardLink::TapReward(BasePlaneComponent& item) {
  if (const ItemNodeData* d = item.GetData()) PayTapReward(*d, item.GetPosition());
}
void TrackBoardLink::IdleReward(BasePlaneComponent& item) {
  const ItemNodeData* d = item.GetData();
  if (!d) return;
  // Paid before the resting entry is renewed, both from the record the cat has now.
  PayIdleReward(*d, item.GetPosition());
  // A merge turns a resting cat into the next level without a new rest: its pops count anew.
  if (EarningManager* e = EarningManager::Instance()) e->RegisterResting(static_cast<const IIdle*>(&item), *d);
}
void TrackBoardLink::RegisterIdle(IIdle& idle, float interval) {
  if (GameIdleAction* g = GameIdleAction::Instance()) g->RegisterIdle(idle, interval);
  // Its idle pops count in the HUD's earning line while it rests.
  const auto* cat = dynamic_cast<const BasePlaneComponent*>(&idle);
  // The IIdle pointer is the key of the resting entry. Registering, renewing and removing all cast
  // to that same base, because the address of another base of the cat could differ and miss the
  // entry.
  if (EarningManager* e = EarningManager::Instance(); e && cat && cat->GetData()) e->RegisterResting(static_cast<const IIdle*>(&idle), *cat->GetData());
}
void TrackBoardLink::UnRegisterIdle(IIdle& idle) {
  if (GameIdleAction* g = GameIdleAction::Instance()) g->UnRegisterIdle(idle);
  if (EarningManager* e = EarningManager::Instance()) e->UnRegisterResting(static_cast<const IIdle*>(&idle));
}

void TrackBoardLink::Awake() { BoardTrackLink::Install(*this); }
void TrackBoardLink::OnDestroy() { BoardTrackLink::Remove(*this); }

void TrackLevelUp() {
  TrackBases* b = TrackBases::Instance();
  GameManager* gm = GameManager::Instance();
  // InitBaseActive would set the runner count to zero, so only the limit and layout are renewed
  // here. The repaint comes after it because it needs the new limit and markers, and the free list
  // comes after InstanceBase has resized the cells in play.
  if (b) b->InstanceBaseActive(Levels(), PlayerData::Level);
  if (gm) gm->InstanceBase();
  if (b) b->UpdateBaseActiveForEarning();
  if (gm) gm->UpdateFreeList();
}
