/*
 * Builds the board's game objects in code: cell tiles, cats, boxes and two effects, each with its
 * components, child pictures and draw order. The Make functions take a parent and a shared kit of
 * sizes, pictures and layout, and most of them go through the same helpers for scaling pictures
 * and figures. BoardPools wraps the builders of cats, boxes and effects as pool factories; tiles
 * are not pooled there. Figures and accessories start switched off, and the references stored on
 * the components are what later code uses to show them.
 */
#include "game/board/BoardPieces.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/app/messages/BubbleTalk.h"
#include "game/app/figures/CatFigures.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/board/BasePlaneComponent.h"
#include "game/board/BoardFx.h"
#include "game/board/BoardSorting.h"
#include "game/board/BoxBehaviour.h"
#include "game/board/GameManager.h"
#include "game/board/NodeGridComponent.h"

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;
using PoolId = PoolEnums::PoolId;

namespace {

constexpr int kStars = 4, kSunshines = 2;

// A picture on its own child, scaled so that its width is `width` world units.
SpriteRenderer& Picture(GameObject& parent, const char* name, const engine::Sprite* sprite, float width, Vec2 at, int layer,
                        int order, bool shown = true) {
  GameObject& go = GameObject::Create(name, &parent.transform());
  go.transform().SetLocalPosition({at.x, at.y, 0});
  // Without a sprite, or with one of zero width, the natural width falls back to the wanted one
  // and the scale is 1, which avoids dividing by zero. A sprite 2 units wide that should be 0.5
  // wide gets k = 0.25, and its height shrinks by the same factor.
  const float natural = sprite && sprite->size.x > 0 ? sprite->size.x : width;
  const float k = width / natural;
  go.transform().SetLocalScale({k, k, 1});
  auto& r = go.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.sortingLayer = layer;
  r.sortingOrder = order;
  // The whole object is switched off, not just its renderer, so showing the picture later means
  // activating its game object.
  if (!shown) go.SetActive(false);
  return r;
}

// One figure of a set under `picture`, hidden until a wrapper shows it, and its wrapper on `owner`.
SkeletonManager& Figure(GameObject& owner, GameObject& picture, CatFigures::Set set, int layer, int order) {
  GameObject& go = GameObject::Create(set == CatFigures::Set::I ? "FigureI" : "FigureII", &picture.transform());
  auto& figure = go.AddComponent<engine::SkeletonAnimation>(CatFigures::Get(set));
  figure.SetSorting(layer, order);
  go.SetActive(false);
  // The wrapper sits on the owner, outside the hidden figure object. An owner gets one for each
  // set, both of the same type, so callers keep the returned reference to tell them apart.
  auto& manager = owner.AddComponent<SkeletonManager>();
  manager.skeletonAnimation = &figure;
  return manager;
}

// The node that carries a cat's figures: at the feet, scaled so the plain cat is `height` tall.
GameObject& FigureNode(GameObject& owner, const BoardKit& kit) {
  GameObject& picture = GameObject::Create("Picture", &owner.transform());
  const auto data = CatFigures::Get(CatFigures::Set::I);
  // Both figure sets hang under this node and share the scale measured from set I. With a piece
  // size of 1.3 and a figure 260 units tall, k is 0.005; a height of zero or less takes the fixed
  // scale instead of dividing.
  const float k = data->height > 0 ? kit.art.pieceSize / data->height : 1.0f / 240;
  picture.transform().SetLocalPosition({kit.art.pieceFeet.x, kit.art.pieceFeet.y, 0});
  picture.transform().SetLocalScale({k, k, 1});
  return picture;
}

}  // namespace

GameObject& MakeCellTile(Transform& parent, const BoardKit& kit) {
  const BoardPictures& p = *kit.pictures;
  GameObject& tile = GameObject::Create("Cell", &parent);
  auto& node = tile.AddComponent<NodeGridComponent>();
  node._ItemNodeImage = kit.skins;
  node._Pictures = kit.pictures;
  // The tile and the away marker both take their width from the layout's column offset, so they
  // follow the grid when it changes.
  const float cell = kit.layout.WidthOffset;
  Picture(tile, "Tile", p.cell, cell, {0, 0}, BoardSorting::Tiles, BoardSorting::TileOrder);
  node._TransformOutlineSelect = &Picture(tile, "Highlight", p.mergeHighlight, kit.art.mergeHighlightSize, {0, 0}, BoardSorting::Tiles,
                                          BoardSorting::HighlightOrder, false)
                                      .gameObject();
  // The tile has its own pair of figures in the tile layer. Using the same FigureNode as MakeCat
  // puts the faded cat at the same spot and size as the real one.
  GameObject& faded = FigureNode(tile, kit);
  node.skeleton_manager_I = &Figure(tile, faded, CatFigures::Set::I, BoardSorting::Tiles, BoardSorting::FadedCatOrder);
  node.skeleton_manager_II = &Figure(tile, faded, CatFigures::Set::II, BoardSorting::Tiles, BoardSorting::FadedCatOrder);
  node._TransformIconBack =
      &Picture(tile, "AwayMarker", p.awayMarker, cell, {0, 0}, BoardSorting::Tiles, BoardSorting::AwayMarkerOrder, false).gameObject();
  // The scale is worked out once, from the level 1 badge. A sprite put in later keeps that scale
  // unless it is set again, so badge pictures of another width would come out at another size.
  node.transform_level_group = &Picture(tile, "Badge", p.Badge(1), kit.art.levelBadgeSize, kit.art.levelBadgeOffset,
                                        BoardSorting::Badges, BoardSorting::BadgeOrder, false);
  return tile;
}

GameObject& MakeCat(Transform& parent, const BoardKit& kit) {
  GameObject& cat = GameObject::Create("Cat", &parent);
  auto& node = cat.AddComponent<BasePlaneComponent>();
  // This id must match the one MakeCat is registered under in BoardPools.
  node._PoolId = PoolId::BaseItemGrid;
  node._ItemNodeImage = kit.skins;
  // The cat shares ownership of the picture table and so keeps it alive; its skins field is a
  // plain pointer and keeps nothing alive.
  node._Pictures = kit.pictures;
  GameObject& picture = FigureNode(cat, kit);
  node.transform_cat_Renderer = &picture;
  node.skeleton_manager_I = &Figure(cat, picture, CatFigures::Set::I, BoardSorting::Pieces, BoardSorting::FigureOrder);
  node.skeleton_manager_II = &Figure(cat, picture, CatFigures::Set::II, BoardSorting::Pieces, BoardSorting::FigureOrder);
  // Accessories are placed on their bones every frame; their parent is the cat itself.
  for (const auto& [name, order, list] : {std::tuple{"Glasses", BoardSorting::GlassesOrder, &node.GlassRenderer},
                                          std::tuple{"Hat", BoardSorting::HatOrder, &node.HeadRenderer}}) {
    // Each accessory starts without a sprite and switched off. The tuple carries a pointer to the
    // cat's own list, so the handle added below lands on the component and not on a copy.
    GameObject& go = GameObject::Create(name, &cat.transform());
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sortingLayer = BoardSorting::Pieces;
    r.sortingOrder = order;
    go.SetActive(false);
    list->emplace_back(&r);
  }
  if (kit.talk) {
    BubbleTalk& bubble = BubbleTalk::Attach(cat, *kit.talk, BoardSorting::Effects);
    // Only a cat resting on its cell talks, and only where its bubble covers nobody.
    bubble.room = [self = engine::Handle<BasePlaneComponent>(&node)](engine::Vec2 lo, engine::Vec2 hi) {
      // The handle is looked up and tested on each call, so the callback does not depend on a raw
      // pointer to the cat staying valid.
      const BasePlaneComponent* cat = self.Get();
      const GameManager* board = GameManager::Instance();
      if (!cat || cat->IsBusy() || !cat->gameObject().activeInHierarchy()) return false;
      // With no board there are no neighbours to cover, so a resting cat may talk.
      return !board || board->HasRoomForBubble(*cat, lo, hi);
    };
    node.bubble_talk = &bubble;
  }
  return cat;
}

GameObject& MakeBox(Transform& parent, const BoardKit& kit) {
  const BoardPictures& p = *kit.pictures;
  GameObject& box = GameObject::Create("Box", &parent);
  auto& node = box.AddComponent<BoxBehaviour>();
  node._PoolId = PoolId::BaseItemBox;
  node._BoxData = kit.pictures;
  const float width = kit.art.pieceSize;
  // The shadow is a tenth narrower than the box: 1.17 for a piece size of 1.3.
  Picture(box, "Shadow", p.pieceShadow, width * 0.9f, kit.art.pieceFeet, BoardSorting::Pieces, BoardSorting::ShadowOrder);
  node._SpriteBox = &Picture(box, "Picture", p.Box(BoxEnums::BoxId::RandomBox), width, {0, 0}, BoardSorting::Pieces,
                             BoardSorting::FigureOrder);
  return box;
}

GameObject& MakeStar(Transform& parent, const BoardKit& kit) {
  GameObject& star = GameObject::Create("FxStarExp", &parent);
  star.AddComponent<FxStarExp>();
  // FxStarExp turns the star object itself, while the picture's scale sits on this child, so
  // moving or spinning the star leaves its size alone.
  Picture(star, "Picture", kit.pictures->expStar, kit.art.expStarSize, {0, 0}, BoardSorting::Effects, 0);
  return star;
}

GameObject& MakeSunshine(Transform& parent, const BoardKit& kit) {
  const engine::Sprite* sprite = kit.pictures->sunshine;
  GameObject& sun = GameObject::Create("FxSunshine", &parent);
  // The renderer has to be on the same object as FxSunshine, which looks it up there when enabled
  // and fades it through its colour.
  auto& r = sun.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.sortingLayer = BoardSorting::Pieces;
  r.sortingOrder = -1;  // behind the new cat, over the tiles
  // FxSunshine sets the object's scale itself, so it needs the factor from sprite width to world
  // width: a size of 2.4 and a sprite 4.8 wide give 0.5. Without a usable sprite the factor is 1.
  const float natural = sprite && sprite->size.x > 0 ? sprite->size.x : kit.art.sunshineSize;
  sun.AddComponent<FxSunshine>(kit.art.sunshineSeconds, kit.art.sunshineSize / natural);
  // The pool gets the same duration as the effect, so the sunshine goes back when its fade ends;
  // change both together.
  sun.AddComponent<PoolComponent>(PoolId::FxSunshine, kit.art.sunshineSeconds);
  return sun;
}

std::vector<PoolData> BoardPools(const std::shared_ptr<const BoardKit>& kit) {
  // One cat and one box for each cell, enough for a board filled with either kind: 4 columns by 5
  // rows give 20 of each.
  const int cells = kit->layout.MaxColumn * kit->layout.MaxRow;
  // Wraps a plain builder function together with the kit it needs. The factory captures the shared
  // pointer by value, so the kit lives as long as a pool holds the factory, even after the caller
  // lets go of it.
  const auto make = [kit](GameObject& (*build)(Transform&, const BoardKit&)) {
    return [kit, build](Transform& parent) -> GameObject& { return build(parent, *kit); };
  };
  return {
      PoolData{PoolId::BaseItemGrid, make(&MakeCat), cells, true},
      PoolData{PoolId::BaseItemBox, make(&MakeBox), cells, true},
      PoolData{PoolId::FxStarExp, make(&MakeStar), kStars, true},
      PoolData{PoolId::FxSunshine, make(&MakeSunshine), kSunshines, true},
  };
}
