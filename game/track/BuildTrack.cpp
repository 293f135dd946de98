/*
 * Assembles the race track in a scene: its pictures, the coin and walker effects, the managers
 * that run it, and the pools of runners and gold texts. Positions, pictures and pool sizes come
 * from a TrackLayout, while particle and text styling is set here. Shared managers are ensured
 * first, the visible objects follow, and the track's own managers are then added to an inactive
 * root, pointed at those objects and woken together. The pools come last, with factories that
 * build each runner or text on demand.
 */
#include "game/track/BuildTrack.h"
#include "game/content/Content.h"

#include <optional>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/StateDump.h"
#include "engine/testing/Targets.h"
#include "engine/ui/CanvasMetrics.h"
#include "engine/ui/TextMesh.h"
#include "game/app/figures/CatFigures.h"
#include "game/app/pools/PoolManager.h"
#include "game/app/figures/SkeletonManager.h"
#include "game/core/EventDispatchers.h"
#include "game/content/GameData.h"
#include "game/content/Pictures.h"
#include "game/track/BasePlaneMoving.h"
#include "game/track/EarningManager.h"
#include "game/track/FxMoving.h"
#include "game/track/FxRaiseGold.h"
#include "game/track/GameIdleAction.h"
#include "game/track/GameMovingManager.h"
#include "game/track/SpriteClip.h"
#include "game/track/TrackBases.h"
#include "game/track/TrackBoardLink.h"
#include "game/track/TrackEffects.h"
#include "game/track/TrackLayout.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr engine::Color kOutline = engine::Color::Hex(0x5b3a29);
constexpr engine::Color kGold = engine::Color::Hex(0xffd34d);
constexpr std::string_view kLayout = "content/layout.json";  // where the track's pictures are named

// Adds a sprite renderer to an existing object. The layer decides first and the order only ranks
// pictures within one layer. The returned reference lets the caller hand the renderer on.
engine::SpriteRenderer& Picture(GameObject& go, const std::string& sprite, int layer, int order = 0) {
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = RequirePicture(sprite, kLayout);
  r.sortingLayer = layer;
  r.sortingOrder = order;
  return r;
}

// Looks up each name in the given order, so a name listed twice gives the same frame twice.
std::vector<const engine::Sprite*> Frames(const std::vector<std::string>& names) {
  std::vector<const engine::Sprite*> out;
  for (const std::string& n : names) out.push_back(RequirePicture(n, kLayout));
  return out;
}

// The managers the track talks through; the shell may have made them already.
template <class T>
T& Ensure(engine::Scene& scene, const char* name) {
  // An existing instance is returned as it is, whatever its object is called; the name only serves
  // a new one.
  if (T* t = T::Instance()) return *t;
  return scene.CreateObject(name).AddComponent<T>();
}

// One cat figure of a set, scaled to the runner's size and standing centred on the path.
SkeletonManager& RunnerFigure(GameObject& body, CatFigures::Set set, float size, bool active) {
  const auto data = CatFigures::Get(set);
  GameObject& go = GameObject::Create(set == CatFigures::Set::I ? "Figure-I" : "Figure-II", &body.transform());
  // Scales the skeleton's own height to the wanted size: height 500 and size 2 give 0.004. Data
  // without a height would divide by zero, so it gets a fixed scale.
  const float scale = data->height > 0 ? size / data->height : 0.004f;
  go.transform().SetLocalScale({scale, scale, 1});
  // The shift is in the parent's units, not scaled by the line above: size 2 moves the figure down
  // by 0.9.
  go.transform().SetLocalPosition({0, -0.45f * size, 0});
  auto& figure = go.AddComponent<engine::SkeletonAnimation>(data);
  figure.SetSorting(TrackLayers::kRunners, 0);
  auto& manager = go.AddComponent<SkeletonManager>();
  // Both figures are built for each runner and only one starts active;
  // BasePlaneMoving::SetItemData switches between them.
  go.SetActive(active);
  return manager;
}

GameObject& MakeRunner(engine::Transform& parent, float size) {
  GameObject& go = GameObject::Create("Runner", &parent);
  // Made inactive before the components are added, so they do not wake while the runner is still
  // being put together.
  go.SetActive(false);
  // A node of its own between runner and figures: BasePlaneMoving mirrors it when heading left,
  // without disturbing the rotation that the path gives the runner.
  GameObject& body = GameObject::Create("Body", &go.transform());
  BasePlaneMoving::Parts parts;
  parts.body = &body;
  // Both figures hang under the body, so one mirroring serves whichever is shown.
  parts.figureI = &RunnerFigure(body, CatFigures::Set::I, size, true);
  parts.figureII = &RunnerFigure(body, CatFigures::Set::II, size, false);
  // Attached to the runner rather than the body, so the trail turns with the path but is not
  // mirrored.
  GameObject& trail = GameObject::Create("Trail", &go.transform());
  trail.transform().SetLocalPosition({-0.35f * size, -0.1f * size, 0});
  auto& p = trail.AddComponent<engine::ParticleSystem>();
  p.settings.sprite = RequirePicture("fx/speed-trail", "the track's effects");
  // Enough room for the rate below: 30 a second living at most 0.35 s is about 11 particles at
  // once.
  p.settings.maxParticles = 24;
  p.settings.emissionRate = 30;
  p.settings.lifetimeMin = 0.2f;
  p.settings.lifetimeMax = 0.35f;
  p.settings.speedMin = 0.2f;
  p.settings.speedMax = 0.5f;
  // Points along the runner's negative x, away from its heading, so the trail streams out behind.
  p.settings.direction = 180;
  p.settings.spread = 30;
  // Sizes follow the runner's, shrinking from 0.45 to 0.1 of it over a particle's life.
  p.settings.startSize = 0.45f * size;
  p.settings.endSize = 0.1f * size;
  p.settings.startColor = engine::Color::White().WithAlpha(0.85f);
  p.settings.sortingLayer = TrackLayers::kRunners;
  // Only a starting value: BasePlaneMoving::LateUpdate sets it each frame to one below the
  // figure's order.
  p.settings.sortingOrder = -1;
  // Stored as the base Component that Parts holds; the runner casts it back to ParticleSystem to
  // play and stop it.
  parts.trails.emplace_back(static_cast<engine::Component*>(&p));
  go.AddComponent<BasePlaneMoving>(std::move(parts));
  return go;
}

GameObject& MakeRaiseGold(engine::Transform& parent) {
  GameObject& go = GameObject::Create("FxRaiseGold", &parent);
  // Inactive while being built, like the runner, so the text is styled before anything wakes.
  go.SetActive(false);
  auto& text = go.AddComponent<engine::ui::TextMesh>();
  text.fontSize = 40;
  text.color = kGold;
  text.outlineWidth = 5;
  text.outlineColor = kOutline;
  text.sortingLayer = TrackLayers::kTexts;
  go.AddComponent<FxRaiseGold>();
  return go;
}

// The drop zone's centre as the scripts see it: reference pixels of the canvas.
std::optional<engine::Vec2> TrackTarget() {
  const TrackBases* bases = TrackBases::Instance();
  const engine::Camera* camera = engine::Camera::main();
  // No target is reported until both the drop zone and a main camera exist.
  if (!bases || !camera) return std::nullopt;
  const engine::Vec2 window = camera->WorldToScreen(bases->PositionLine());
  // Two conversions: world to window pixels through the camera, then window to reference pixels,
  // so the result does not depend on the window's size.
  return engine::ui::CurrentMetrics().WindowToReference(window);
}

// Withdraws the testing hooks with the track.
class TrackTesting : public engine::Component {
 public:
  void Awake() override {
    engine::Targets::Publish("track", TrackTarget);
    // Looks the managers up at each dump instead of holding them. Absent ones report 0 bases and
    // runners and a speed of 1.
    filler_ = engine::StateDump::AddFiller([](nlohmann::json& state) {
      const TrackBases* bases = TrackBases::Instance();
      const GameMovingManager* moving = GameMovingManager::Instance();
      state["track"] = {{"bases", bases ? bases->MaxBaseActive() : 0},
                        {"taken", bases ? bases->NumberBaseActive() : 0},
                        {"runners", moving ? moving->Count() : 0},
                        {"speed", moving ? moving->Speed() : 1.0f}};
      // Unlike the counts above, the earning keys are left out altogether when there is no
      // manager.
      if (EarningManager* earning = EarningManager::Instance()) {
        state["earning_per_sec"] = earning->GetProfitPerSec();
        state["earning_per_sec_value"] = {{"mantissa", earning->ProfitPerSec()}, {"unit", earning->ProfitUnit()}};
      }
    });
  }
  void OnDestroy() override {
    // Both hooks are registered globally, so they have to be taken back here or they would outlast
    // the track.
    engine::Targets::Unpublish("track");
    engine::StateDump::RemoveFiller(filler_);
  }

 private:
  // The id returned by AddFiller, needed to remove exactly this filler.
  int filler_ = -1;
};

}  // namespace

// The layout is a temporary that lives only until the inner call returns, so nothing built from it
// may keep a reference to it.
void BuildTrack(engine::Scene& scene) { BuildTrack(scene, LoadTrackLayout(Content::Dir())); }

void BuildTrack(engine::Scene& scene, const TrackLayout& t) {
  // Ensured ahead of everything else, so the dispatcher and the pool manager exist before the
  // track's managers wake and the pools are registered.
  Ensure<ActionEventDispatcher>(scene, "ActionEventDispatcher");
  Ensure<PoolManager>(scene, "PoolManager");
  // Equipment content is loaded only when no GameData exists yet; one made earlier keeps the data
  // it has.
  if (!GameData::Instance()) {
    GameData& data = scene.CreateObject("GameData").AddComponent<GameData>();
    EquipmentContent equipment = LoadEquipmentContent(Content::Dir());
    data.EquipmentData = std::move(equipment.group);
    data.EquipmentImage = std::move(equipment.images);
    data.MultiRewardData = equipment.multiReward;
  }

  // Pictures.
  GameObject& track = scene.CreateObject("Track");
  track.transform().SetLocalPosition(t.pictureCentre);
  Picture(track, t.picture, TrackLayers::kTrack);
  GameObject& start = scene.CreateObject("StartLine");
  start.transform().SetLocalPosition(t.startLine);
  Picture(start, t.startLinePicture, TrackLayers::kLines);
  GameObject& end = scene.CreateObject("EndLine");
  end.transform().SetLocalPosition(t.endLine);
  // The renderer is kept because TrackBases is given it further down, along with the tint.
  engine::SpriteRenderer& endRenderer = Picture(end, t.endLinePicture, TrackLayers::kLines);

  // Has no picture of its own: it carries the position and rotation that TrackBases uses for its
  // markers.
  GameObject& line = scene.CreateObject("BaseLine");
  line.transform().SetLocalPosition(t.markerAnchor);
  line.transform().SetLocalRotation(t.markerRotation);
  GameObject& plate = scene.CreateObject("BaseLabel");
  plate.transform().SetLocalPosition(t.labelCentre);
  Picture(plate, t.labelPlate, TrackLayers::kMarkers);
  // The text shares the plate's object and layer; order 1 puts it over the plate's 0.
  auto& label = plate.AddComponent<engine::ui::TextMesh>();
  label.fontSize = t.labelTextSize;
  label.color = engine::Color::White();
  label.outlineWidth = 4;
  label.outlineColor = kOutline;
  label.sortingLayer = TrackLayers::kMarkers;
  label.sortingOrder = 1;

  GameObject& pile = scene.CreateObject("CoinPile");
  pile.transform().SetLocalPosition(t.coinPile);
  // Shows the first frame until the clip plays. front() needs at least one name in the layout's
  // list.
  Picture(pile, t.coinPileFrames.front(), TrackLayers::kLines, 1);
  std::vector<const engine::Sprite*> pileFrames = Frames(t.coinPileFrames);
  // The jingle runs through the piles and settles back on the first.
  for (std::size_t i = pileFrames.size(); i-- > 1;) pileFrames.push_back(pileFrames[i - 1]);
  // With frames a, b, c the list is now a, b, c, b, a: the loop starts at the one before last, so
  // the top frame is not shown twice in a row. At 0.06 s each, those five take 0.3 s. A single
  // frame stays single.
  auto& pileClip = pile.AddComponent<SpriteClip>(std::move(pileFrames), 0.06f, false);

  GameObject& burstGo = scene.CreateObject("FxExploseGold");
  // At the same point as the coin pile, so the coins burst out of it.
  burstGo.transform().SetLocalPosition(t.coinPile);
  auto& burst = burstGo.AddComponent<engine::ParticleSystem>();
  burst.settings.sprite = RequirePicture("ui/currency-coin", "the track's effects");
  burst.settings.maxParticles = 96;
  burst.settings.lifetimeMin = 0.4f;
  burst.settings.lifetimeMax = 0.7f;
  burst.settings.speedMin = 1.5f;
  burst.settings.speedMax = 3.0f;
  burst.settings.spread = 120;
  burst.settings.gravity = {0, -6};
  burst.settings.startSize = 0.28f;
  burst.settings.endSize = 0.12f;
  // Coins fade to a fifth of full opacity while they shrink, instead of vanishing at full
  // strength.
  burst.settings.endColor = engine::Color::White().WithAlpha(0.2f);
  burst.settings.sortingLayer = TrackLayers::kEffects;

  GameObject& walker = scene.CreateObject("FxMoving");
  walker.transform().SetLocalPosition({t.walkerStartX, t.walkerY, 0});
  // Order 2 in the lines' layer draws the walker over the coin pile, which has order 1 there.
  Picture(walker, t.walkerFrames.front(), TrackLayers::kLines, 2);
  walker.AddComponent<SpriteClip>(Frames(t.walkerFrames), t.walkerFrameSeconds, true);
  // Both ends share one height, so the walk is level, and the start matches the position set
  // above.
  walker.AddComponent<FxMoving>(Vec3{t.walkerStartX, t.walkerY, 0}, Vec3{t.walkerEndX, t.walkerY, 0});

  // Managers.
  GameObject& root = scene.CreateObject("TrackManagers");
  root.SetActive(false);  // every field set before they wake
  auto& bases = root.AddComponent<TrackBases>();
  // Marker pictures are resolved here, so a missing one shows up while the track is built, not
  // when a base is first taken.
  bases._SpriteBaseActive = RequirePicture(t.markerTaken, kLayout);
  bases._SpriteBaseDeActive = RequirePicture(t.markerFree, kLayout);
  // The label, line and end line made above are handed over by address; they have to be created
  // before this block.
  bases._TextBaseActive = &label;
  bases._OffsetHeightSpriteBaseActive = t.markerHeight;
  bases._OffsetDistanceEachBase = t.markerGap;
  bases.markersPerRow = t.markersPerRow;
  bases._TransformLine = &line;
  bases._TransformEndLine = &end;
  bases._EndLineRenderer = &endRenderer;
  bases._WidthLine = t.dropZoneSize.x;
  bases._HeightLine = t.dropZoneSize.y;
  bases.band = t.band;
  bases.tint = t.tint;
  bases.markerSortingLayer = TrackLayers::kMarkers;
  auto& effects = root.AddComponent<TrackEffects>();
  // The same end line that TrackBases uses, so both work with one object.
  effects._TransformEndLine = &end;
  effects._AnimationCoin = &pileClip;
  // Passed as the base Component, in the same way as the runners' trails.
  effects._FxExploseGold = static_cast<engine::Component*>(&burst);
  root.AddComponent<EarningManager>();
  root.AddComponent<GameIdleAction>();
  // Takes the path from the layout; the runners' local positions follow these waypoints.
  root.AddComponent<GameMovingManager>(t.waypoints, t.startIndexPoint);
  // Sits on the same root, so the testing hooks go away together with the managers they report on.
  root.AddComponent<TrackTesting>();
  root.AddComponent<TrackBoardLink>();
  root.SetActive(true);
  // Called after the root is active, when all the fields above are filled in.
  bases.InitConfig();

  // Pools: runners and texts live under a node at the world origin, so that the waypoints'
  // world positions are the runners' local ones.
  GameObject& pools = scene.CreateObject("TrackPools");
  // Copied into a local so that the factory below captures the number itself. Capturing the layout
  // by reference would leave it dangling, since the factory can run after this function has
  // returned.
  const float size = t.runnerSize;
  std::vector<PoolData> data;
  // The factory builds one complete, inactive runner under the parent it is given; quantity and
  // expand come from the layout.
  data.push_back({PoolEnums::PoolId::BaseItemMoving, [size](engine::Transform& parent) -> GameObject& { return MakeRunner(parent, size); },
                  t.runnerPool.quantity, t.runnerPool.expand});
  // Needs nothing from the layout, so it captures nothing.
  data.push_back({PoolEnums::PoolId::FxRaiseGold, [](engine::Transform& parent) -> GameObject& { return MakeRaiseGold(parent); },
                  t.raiseGoldPool.quantity, t.raiseGoldPool.expand});
  // Added after the managers are awake, so they are already there for any runner the pool makes.
  pools.AddComponent<PoolRegister>(std::move(data));
}
