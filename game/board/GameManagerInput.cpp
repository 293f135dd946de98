// The player's hand on the board: the frame step (press, hold, drag, release), every outcome of
// a drop in its order (merge, swap, delete, move, track, return), and the end of a merge.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/MessageManagerExtension.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/board/AccessoryDraw.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoardLinks.h"
#include "game/board/DeleteHouse.h"
#include "game/board/GameManager.h"
#include "game/board/NodeGridComponent.h"
#include "game/core/CatalogueEnums.h"
#include "game/content/GameConfig.h"
#include "game/content/ItemNodeData.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/PlayerData.h"
#include "game/core/Prefs.h"

using engine::Input;
using engine::Vec3;
using Sound = AudioEnums::SoundId;
using TutorialId = TutorialEnums::TutorialId;

namespace {
constexpr float kDragThreshold = 0.1f;   // world units before a press becomes a drag
constexpr float kMergeTalkChance = 0.4f;

void PostTapAnyWhere() {
  BoardTutorialLink::Get().PostTapAnyWhere();
}
void PostCompletedTutorial() {
  BoardTutorialLink::Get().PostCompletedTutorial(TutorialId::HowToPlayGame);
}
void Effect(BoardEffect effect, Vec3 at) {
  BoardHudLink::Get().PlayEffect(effect, at);
}
bool SuitsAccessories(std::string_view animation) {
  for (std::string_view a : CatsEnums::AnimationWithItems)
    if (a == animation) return true;
  return false;
}
}  // namespace

// Runs one step of the gesture per frame: a press starts it, then Hold repeats until the pointer
// goes up and Release ends it. While the board or touch is locked, a press is only reported as a
// tap and pieces do not react.
void GameManager::Update() {
  if (isDuplicate()) return;
  const bool down = Input::GetPointerDown();
  if (!(_IsReady && _IsTouchReady)) {
    if (down) PostTapAnyWhere();
    return;
  }
  if (!_IsBeginDrag && down) {
    // A press on the interface belongs to it, not to the pieces under it.
    if (engine::ui::EventSystem::PointerTakenByUI()) {
      PostTapAnyWhere();
      return;
    }
    Press();
    return;
  }
  if (_IsBeginDrag) {
    if (Input::GetPointerUp())
      Release();
    else
      Hold();
  }
}

void GameManager::LateUpdate() {
  // Placing the piece after Update uses the pointer position taken in the same frame. The offset
  // keeps the grabbed point under the finger: pressed at x 2.3 on a piece at 2.0, the offset is
  // 0.3, so a pointer at 5.3 puts the piece at 5.0.
  if (_IsReady && _IsRenderDrag && !_IsNodeInBusy) {
    _SetPosition = _DragPosition - _OffsetPosition;
    if (engine::GameObject* node = _TransformInDrag.Get()) node->transform().SetPosition(_SetPosition);
    _IsRenderDrag = false;
  }
  if (is_enable_delete_house)
    if (DeleteHouse* house = House()) {
      const NodeComponent* piece = _NodeComponentInDrag.Get();
      // Uses the same test on the piece's position as the delete step in Drop, so the highlight
      // tells what letting go would do.
      house->SetHover(_IsDrag && piece && IsDeleteItems(piece->GetPosition()));
    }
}

void GameManager::Press() {
  PostTapAnyWhere();
  _SetPosition = ConvertScreenTouchToPosition();
  _PreviousIndex = GetIndexWithPosition(_SetPosition);
  // Bonus coins come before pieces: a press they accept starts no drag, even with a cat
  // underneath.
  if (BoardRewardsLink::Get().PostPositionBonusCoins(_SetPosition)) return;
  NodeComponent* piece = GetNodeInGrid(_PreviousIndex);
  _NodeComponentInDrag = piece;
  if (!piece) return;
  _IsBeginDrag = true;
  // The busy state is taken once, at the press, and decides the whole gesture, even if the piece
  // changes state before release.
  _IsNodeInBusy = piece->IsBusy();
  _TransformInDrag = &piece->gameObject();
  const Vec3 at = piece->GetPosition();
  _OffsetPosition = {_SetPosition.x - at.x, _SetPosition.y - at.y, 0};
}

// Until the pointer has moved kDragThreshold from the press point, the gesture is still a tap. A
// shift of 0.06 on both axes is about 0.085 and stays one; 0.08 on both is about 0.113 and starts
// the drag. The outline, delete house and lift are set up once, on that frame.
void GameManager::Hold() {
  const Vec3 pointer = ConvertScreenTouchToPosition();
  _DragPosition = {pointer.x, pointer.y, 0};
  if (_IsDrag) {
    _IsRenderDrag = true;
    return;
  }
  if (engine::Vec2::Distance(_SetPosition.xy(), _DragPosition.xy()) < kDragThreshold) return;
  // Set for a busy piece as well: it will not move, but its release then no longer counts as a
  // tap.
  _IsDrag = true;
  NodeComponent* piece = _NodeComponentInDrag.Get();
  if (!piece) return;
  if (!_IsNodeInBusy) SetEnableNodeIconItem(piece->GetLevel(), _PreviousIndex.x, _PreviousIndex.y, piece->GetKey());
  if (_IsNodeInBusy) return;
  EnableOutlineSelected(piece->GetId(), piece->GetLevel());
  EnableDeleteHouse();
  piece->SetLifted(true);
  _IsRenderDrag = true;
}

// A gesture that never became a drag is a tap, passed to TouchBusy or TouchHit. A dragged busy
// piece has not left its place, so clearing the flag is enough. Only a piece that really moved
// goes on to Drop.
void GameManager::Release() {
  _IsBeginDrag = false;
  if (_IsEnableOutline) DisableOutlineSelected();
  if (!_IsDrag) {
    if (NodeComponent* piece = _NodeComponentInDrag.Get()) {
      if (_IsNodeInBusy)
        piece->TouchBusy();
      else
        piece->TouchHit();
      PostCompletedTutorial();
    }
    return;
  }
  if (_IsNodeInBusy) {
    _IsDrag = false;
    return;
  }
  Drop();
}

// Tests the outcomes in a fixed order, and the ones that place, merge or remove the piece return
// at once. The swap is the exception and runs on to the end. On its own cell the piece finds
// itself: the id tests rule out merge and swap, the cell is not empty, and it goes back.
void GameManager::Drop() {
  _IsDrag = false;
  _IsRenderDrag = false;
  NodeComponent* d = _NodeComponentInDrag.Get();
  if (!d) {
    DisableDeleteHouse();
    return;
  }
  d->SetLifted(false);
  // The grab offset is taken off again, so the piece's centre picks the cell and not the
  // fingertip.
  _SetPosition = ConvertScreenTouchToPosition() - _OffsetPosition;
  _LastIndex = GetIndexWithPosition(_SetPosition);
  NodeComponent* t = GetNodeInGrid(_LastIndex);
  _NodeComponentMerge = t;
  const GridIndex dCell{d->GetIndexX(), d->GetIndexY()};

  // Merge: the same level, another cat, below the top level.
  if (t && !t->IsBusy() && _IsInteractGame && t->GetLevel() < GameConfig::_MaxLevelItem && t->GetLevel() == d->GetLevel() &&
      t->GetId() != d->GetId()) {
    {
      // Both cells are saved in one commit with the experience the merge earns, the merged cat
      // before its animation: a game closed or killed during the merge keeps the cat it made
      // and its experience, which the star flying to the counter only shows.
      const Prefs::Batch batch;
      SetNodeInGrid(dCell, nullptr);
      // Two cats of level 3 save a 4 here, while the target itself keeps level 3 until
      // OnMergeCompleted runs Init on it.
      PlayerData::SaveItemStatic(t->GetLevel() + 1, t->GetIndexX(), t->GetIndexY());
      const ItemNodeData* made = _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(t->GetLevel() + 1) : nullptr;
      const int exp = made ? made->Exp : 0;
      BoardHudLink::Get().SetExp(exp);
    }
    SetFreeIndexGrid(dCell.x, dCell.y);
    // Input stays locked through the merge motion and the growth that follows; OnMergeCompleted
    // opens it again.
    _IsReady = false;
    const engine::Handle<GameManager> self(this);
    const engine::Handle<NodeComponent> target(t), dragged(d);
    // Copied now, so the callback works out the new level from the value at the drop, whatever
    // happens to the target meanwhile.
    const int oldLevel = t->GetLevel();
    FxMergeTwo(GetPositionWithIndex(_LastIndex), t->gameObject(), d->gameObject(), [self, target, dragged, oldLevel] {
      if (GameManager* board = self.Get()) board->OnMergeCompleted(target, dragged, oldLevel);
    });
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    MissionManagerExtension::PostMissionEvent(this, MissionEnums::MissionId::Merge);
    DisableDeleteHouse();
    return;
  }

  // Swap with any other piece that can move; the chain below then settles the dragged one.
  if (t && !t->IsBusy() && _IsInteractGame && t->GetId() != d->GetId()) {
    // Two cats of the top level end up here too, since the merge above asks for a level below the
    // maximum. After the swap the dragged cat's own index is its new cell, so ReturnToCell settles
    // it there and not where it came from.
    _IsReady = false;
    {
      const Prefs::Batch batch;  // the two cats, and what they wear, trade cells in one commit
      SetNodeInGrid(_PreviousIndex, t);
      t->SetIndex(_PreviousIndex.x, _PreviousIndex.y);
      SetNodeInGrid(_LastIndex, d);
      d->SetIndex(_LastIndex.x, _LastIndex.y);
    }
    // Both cells are still occupied, so neither may be on the free list; if they are not listed,
    // these calls change nothing.
    SetUnFreeIndexGrid(_PreviousIndex.x, _PreviousIndex.y);
    SetUnFreeIndexGrid(_LastIndex.x, _LastIndex.y);
    d->transform().SetPosition(GetPositionWithIndex(_LastIndex));
    const engine::Handle<GameManager> self(this);
    const engine::Handle<NodeComponent> other(t);
    // Copied because _PreviousIndex is a member that the next press overwrites, while the callback
    // runs later.
    const GridIndex home = _PreviousIndex;
    FxMoveNode(GetPositionWithIndex(home), t->gameObject(), [self, other, home] {
      GameManager* board = self.Get();
      NodeComponent* piece = other.Get();
      if (!board || !piece) return;
      piece->SetIndex(home.x, home.y);
      piece->transform().SetPosition(board->GetPositionWithIndex(home));
      board->SetNodeInGrid(home, piece);
      board->_IsReady = true;
    });
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    SetDisableNodeIconItem(_LastIndex.x, _LastIndex.y);
  }

  // Delete: let go over the delete house; nothing is paid.
  if (is_enable_delete_house && IsDeleteItems(d->GetPosition())) {
    // Clearing the cell also saves it as empty, so the deleted piece does not return at the next
    // start.
    SetNodeInGrid(dCell, nullptr);
    SetFreeIndexGrid(dCell.x, dCell.y);
    PoolExtension::SetPool(d->GetPoolId(), d->gameObject());
    d->SetDisable();
    _NodeComponentInDrag.Reset();
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    Effect(BoardEffect::TapFlower, position_delete_house);
    SoundManagerExtension::PlayAudioSound(this, Sound::Backward);
    DisableDeleteHouse();
    return;
  }

  // Move to an empty cell in play.
  if (IsInPlay(_LastIndex.x, _LastIndex.y) && !GetNodeInGrid(_LastIndex)) {
    {
      const Prefs::Batch batch;  // the cat leaves one cell and takes the other in one commit
      SetNodeInGrid(dCell, nullptr);
      d->SetIndex(_LastIndex.x, _LastIndex.y);
      SetNodeInGrid(_LastIndex, d);
    }
    // The free list must follow the move: the old cell becomes available for boxes, and the new
    // one is struck off below.
    SetFreeIndexGrid(dCell.x, dCell.y);
    d->transform().SetPosition(GetPositionWithIndex(_LastIndex));
    FxPutNode(d->gameObject(), nullptr);
    SetUnFreeIndexGrid(_LastIndex.x, _LastIndex.y);
    SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
    SoundManagerExtension::PlayAudioSound(this, Sound::Backward);
    DisableDeleteHouse();
    return;
  }

  // Send to the track: the track side takes the cat over, or refuses (no runner) and it returns.
  if (_IsInteractGame && BoardTrackLink::Get().IsSetItemForMinerGold(_SetPosition) &&
      BoardTrackLink::Get().SetItemForMinerGold(*d, dCell.x, dCell.y)) {
    DisableDeleteHouse();
    return;
  }

  // A refusal says why: its twin is out on the track (the merge waits for it), or the track has
  // no free base.
  if (t && t->IsBusy() && t->GetLevel() == d->GetLevel() && t->GetId() != d->GetId())
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_twin_running);
  else if (_IsInteractGame && BoardTrackLink::Get().IsOnFullTrack(_SetPosition))
    MessageManagerExtension::ShowMessage(this, ApplicationLanguage::Text_description_track_full);
  ReturnToCell(*d);
}

// Glides the piece to the cell of its own index with input locked. The grid is not touched, since
// the piece still belongs to that cell.
void GameManager::ReturnToCell(NodeComponent& piece) {
  _IsReady = false;
  SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
  const engine::Handle<GameManager> self(this);
  const engine::Handle<NodeComponent> handle(&piece);
  FxMoveNode(GetPositionWithIndex(piece.GetIndexX(), piece.GetIndexY()), piece.gameObject(), [self, handle] {
    GameManager* board = self.Get();
    if (!board) return;
    board->_IsReady = true;
    // The place is worked out anew because the board may have been recentred during the motion.
    // The lock above is lifted even if the piece is gone.
    if (NodeComponent* p = handle.Get()) p->transform().SetPosition(board->GetPositionWithIndex(p->GetIndexX(), p->GetIndexY()));
  });
  SoundManagerExtension::PlayAudioSound(this, Sound::Backward);
  DisableDeleteHouse();
}

// Ends the merge: the dragged piece goes back to its pool and the target becomes the next level in
// place.
void GameManager::OnMergeCompleted(engine::Handle<NodeComponent> target, engine::Handle<NodeComponent> dragged, int oldLevel) {
  if (NodeComponent* d = dragged.Get()) {
    PoolExtension::SetPool(d->GetPoolId(), d->gameObject());
    d->SetDisable();
  }
  _NodeComponentInDrag.Reset();
  NodeComponent* t = target.Get();
  if (!t) {
    // With no target there is no growth motion to lift the lock, so it is lifted here.
    _IsReady = true;
    return;
  }
  engine::Transform& tf = t->transform();
  // A level-up during the motion recentred the grid: the motion ended on the cell's old place.
  tf.SetPosition(GetPositionWithIndex(t->GetIndexX(), t->GetIndexY()));
  // At scale zero the piece is invisible while Init changes it below, so the new cat is first seen
  // growing.
  tf.SetLocalScale({0, 0, 1});
  const engine::Handle<GameManager> self(this);
  engine::DOScale(tf, 1.0f, Durations::DurationScale).SetEase(engine::Ease::OutBack).OnComplete([self] {
    if (GameManager* board = self.Get()) board->_IsReady = true;
  });
  SoundManagerExtension::PlayAudioSound(this, Sound::MergeCompleted);

  const ItemNodeData* record = _ItemNodeGroupData ? _ItemNodeGroupData->GetDataItemWithLevel(oldLevel + 1) : nullptr;
  t->Init(record);
  FxStarsExp(t->GetPosition(), HubExpPosition(), [] {
    BoardHudLink::Get().ShowExp();
    SoundManagerExtension::PlayAudioSound(nullptr, Sound::Stars);
  });
  // Written again after Init, as the tile still shows the old level; Drop changed only the saved
  // value.
  SetNodeInGrid(t->GetIndexX(), t->GetIndexY(), t);
  const int level = t->GetLevel();
  // Strictly higher, so making a level the player already has unlocks nothing again.
  if (level > PlayerData::LastLevelUnlocked) SetUnlockHighItem(level);

  FXSunshine(t->GetPosition());
  PostCompletedTutorial();
  Effect(BoardEffect::TapFlower, t->GetPosition());
  Effect(BoardEffect::LevelUpItem, t->GetPosition());

  if (auto* cat = dynamic_cast<BasePlaneComponent*>(t)) {
    const int hat = DrawAccessory(AccessoryKind::Hat);
    const int glasses = DrawAccessory(AccessoryKind::Glasses);
    cat->SetGlassItem(glasses);
    cat->SetHeadItem(hat);
    cat->SetIndex(cat->GetIndexX(), cat->GetIndexY());
    // The new pose was chosen before the accessories: keep to the poses they sit right in.
    if ((cat->GetHeadItem() >= 0 || cat->GetGlassItem() >= 0) && !SuitsAccessories(cat->GetKey())) cat->RefreshAnimation();
  }
  if (engine::LookRandom::Value() < kMergeTalkChance) SoundManagerExtension::PlayAudioSound(this, Sound::ItemTouchTalk);
}

void GameManager::EnableTouch() { _IsTouchReady = true; }

// The drag has to be cancelled here: with touch off, Update no longer sees the release, and the
// piece would hang lifted in mid-air.
void GameManager::DisableTouch() {
  _IsTouchReady = false;
  CancelDrag();
}

// Puts the piece straight back on its cell with no motion. Nothing has to be undone in the grid or
// the save, because a drag changes those only in Drop.
void GameManager::CancelDrag() {
  if (!_IsBeginDrag) return;
  _IsBeginDrag = false;
  _IsRenderDrag = false;
  if (_IsEnableOutline) DisableOutlineSelected();
  const bool dragged = _IsDrag;
  _IsDrag = false;
  // A press that was not yet a drag, or one on a busy piece, lifted nothing and opened no delete
  // house.
  if (!dragged || _IsNodeInBusy) return;
  SetDisableNodeIconItem(_PreviousIndex.x, _PreviousIndex.y);
  if (NodeComponent* piece = _NodeComponentInDrag.Get()) {
    piece->SetLifted(false);
    piece->transform().SetPosition(GetPositionWithIndex(piece->GetIndexX(), piece->GetIndexY()));
  }
  DisableDeleteHouse();
}

// Hands the dragged piece's id and level to the tiles in play, so a tile can compare them with
// what SetNodeInGrid stored there.
void GameManager::EnableOutlineSelected(int instanceId, int level) {
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) break;
      if (INodeGrid* tile = GetINodeGrid(x, y)) tile->EnableOutline(instanceId, level);
    }
  _IsEnableOutline = true;
}

void GameManager::DisableOutlineSelected() {
  for (int x = 0; x < _Column; ++x)
    for (int y = 0; y < _Row; ++y) {
      if (IsOutOfMaxBase(x, y)) break;
      if (INodeGrid* tile = GetINodeGrid(x, y)) tile->DisableOutline();
    }
  _IsEnableOutline = false;
}

// Null when the house is gone or carries no DeleteHouse, so callers check before using it.
DeleteHouse* GameManager::House() const {
  const engine::SpriteRenderer* house = transform_delete_house.Get();
  return house ? house->gameObject().GetComponent<DeleteHouse>() : nullptr;
}

void GameManager::EnableDeleteHouse() {
  if (DeleteHouse* house = House()) house->Play();
  is_enable_delete_house = true;
}

void GameManager::DisableDeleteHouse() {
  if (DeleteHouse* house = House()) house->Stop();
  is_enable_delete_house = false;
}

// A rectangle test with the edges left out: a house at x 4 and 2 wide accepts 3 < x < 5. With a
// size of zero it accepts nothing.
bool GameManager::IsDeleteItems(Vec3 position) const {
  const float hw = width_delete_house / 2, hh = height_delete_house / 2;
  return position_delete_house.x - hw < position.x && position.x < position_delete_house.x + hw &&
         position_delete_house.y - hh < position.y && position.y < position_delete_house.y + hh;
}

void GameManager::SetUnlockHighItem(int level) {
  // Stored before the save, which takes no argument and so cannot be told the new level.
  PlayerData::LastLevelUnlocked = level;
  PlayerData::SaveUnlockItemLevel();
  BoardHudLink::Get().UnlockItemLevel(level);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->CheckUnlockLevelRate();
}
