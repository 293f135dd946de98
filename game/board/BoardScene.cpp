/*
 * Builds the board's objects in a scene and returns its manager. One kit of art, pictures, skins
 * and layout is filled first, then shared by the piece pools and the cell tile template. After the
 * pools come the grid's centre and the delete house, and last the manager, which gets handles to
 * both and its authored fields from the content.
 */
#include "game/board/BoardScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/pools/PoolManager.h"
#include "game/board/BoardPieces.h"
#include "game/board/BoardScriptKeys.h"
#include "game/board/BoardSorting.h"
#include "game/board/DeleteHouse.h"
#include "game/board/GameManager.h"
#include "game/content/GameContent.h"

using engine::GameObject;

GameManager& BuildBoard(engine::Scene& scene, const BoardArt& art, const GameContent& content, const BoardSceneOptions& options) {
  auto kit = std::make_shared<BoardKit>();
  kit->art = art;
  kit->pictures = std::make_shared<const BoardPictures>(ResolveBoardPictures(art, content));
  // The kit and the manager point into the content instead of copying it, so the content must
  // outlive the board.
  kit->skins = &content.skins;
  kit->layout = content.board;
  kit->talk = options.talk;

  if (!PoolManager::InstanceAwake()) scene.CreateObject("PoolManager").AddComponent<PoolManager>();
  scene.CreateObject("BoardPools").AddComponent<PoolRegister>(BoardPools(kit));

  GameObject& centre = scene.CreateObject("Board");
  centre.transform().SetPosition({content.board.PositionX, content.board.PositionY, 0});

  GameObject& house = scene.CreateObject("DeleteHouse");
  house.transform().SetPosition({art.deleteHouseCentre.x, art.deleteHouseCentre.y, 0});
  auto& houseRenderer = house.AddComponent<engine::SpriteRenderer>();
  houseRenderer.sprite = kit->pictures->deleteHouse[DeleteHouse::Closed];
  houseRenderer.sortingLayer = BoardSorting::DeleteHouse;
  // Scales the picture to the authored size: a sprite 2 units wide for a house 3 wide gets an x
  // scale of 1.5. A missing or zero-sized sprite leaves the scale alone, which also avoids
  // dividing by zero.
  if (const engine::Sprite* s = houseRenderer.sprite; s && s->size.x > 0 && s->size.y > 0)
    house.transform().SetLocalScale({art.deleteHouseSize.x / s->size.x, art.deleteHouseSize.y / s->size.y, 1});
  house.AddComponent<DeleteHouse>().frames = kit->pictures->deleteHouse;

  GameObject& go = scene.CreateObject("GameManager");
  GameManager& board = go.AddComponent<GameManager>();
  // Captures the shared pointer by value, so the kit lives as long as the template does.
  board._TransformNode = [kit](engine::Transform& parent) -> GameObject& { return MakeCellTile(parent, *kit); };
  board._TransformStartPosition = &centre;
  board._MaxColumn = content.board.MaxColumn;
  board._MaxRow = content.board.MaxRow;
  board._DistanceOffset = content.board.DistanceOffset;
  board._WidthOffset = content.board.WidthOffset;
  board._HeightOffset = content.board.HeightOffset;
  board._ItemNodeGroupData = &content.items;
  board._BaseMovingItemImage = &content.skins;
  board._LevelData = &content.levels;
  board.transform_delete_house = &houseRenderer;
  board._ExpCounterReference = art.expBarCentrePx;
  if (options.scriptKeys) go.AddComponent<BoardScriptKeys>();
  return board;
}
