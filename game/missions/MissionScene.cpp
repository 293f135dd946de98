/*
 * Builds the missions panel and the tutorial tour in a scene and links them to their managers.
 * BuildMissions loads the layout and the tables, puts each manager on an inactive object, lets
 * BuildPanel and BuildTour make the widgets and store them in the manager's fields, and only then
 * activates the object. The panel gets one row for each kind in the tables, so the tables must be
 * loaded before it is built. Last, AddStateFiller registers a function that reports missions and
 * tour in the state dump.
 */
#include "game/missions/MissionScene.h"

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/StateDump.h"
#include "engine/ui/Canvas.h"
#include "game/app/widgets/BoostDialog.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/content/Content.h"
#include "game/core/PlayerData.h"
#include "game/missions/MissionManager.h"
#include "game/missions/MissionsLayout.h"
#include "game/missions/TutorialManager.h"
#include "game/missions/UIMissionManager.h"

namespace {

namespace ui = engine::ui;
using DialogWidgets::Box;
using MissionId = MissionEnums::MissionId;

// The number of icon and value pairs built into a row, whatever its current level pays.
constexpr std::size_t kRewardsShown = 3;

// With an outline the text is white and the given colour is not used, so callers that pass true
// get white lettering whatever the layout's text colour is.
ui::Text& LabelIn(ui::RectTransform& parent, const char* name, const MissionsLayout::Label& l, engine::Color colour, bool outline = false) {
  ui::RectTransform& box = Box(parent.transform(), name, l.box);
  ui::Text& t = DialogWidgets::Label(box, l.font_size, outline ? engine::Color::White() : colour);
  if (outline) t.SetOutline(5, DialogWidgets::kOutline);
  return t;
}

ui::Image& PictureIn(ui::RectTransform& parent, const char* name, const MissionsLayout::Picture& p) {
  ui::RectTransform& box = Box(parent.transform(), name, p.box);
  ui::Image& image = DialogWidgets::Picture(box, p.picture, p.slice);
  // A sliced picture is meant to stretch to its box, so its proportions are kept only when it has
  // no slice.
  image.preserveAspect = p.slice == 0;
  // Pictures made here are decoration and must not catch taps meant for what lies beneath them.
  image.raycastTarget = false;
  return image;
}

// Gives the panel and the tour a root canvas each, so their order on screen is set by the two
// sort_order values of the layout and not by the order of creation.
ui::RectTransform& Canvas(engine::Scene& scene, const char* name, int order) {
  engine::GameObject& go = scene.CreateObject(name);
  go.AddComponent<ui::Canvas>().sortOrder = order;
  ui::RectTransform& rt = go.AddComponent<ui::RectTransform>();
  rt.Stretch();
  return rt;
}

// Daily quests come first, then the standing missions, and the rows are created in that order. The
// loader refuses a kind listed twice, so no kind gets two rows.
std::vector<MissionId> PanelKinds(const MissionTables& tables) {
  std::vector<MissionId> kinds;
  for (const MissionData& d : tables.DailyQuest) kinds.push_back(d.GetId());
  for (const MissionData& d : tables.Standing) kinds.push_back(d.GetId());
  return kinds;
}

// Makes the widgets for one mission kind and hands them to the panel as one item. Only fixed
// things are set here, such as places, pictures and the kind's icon; description, count and reward
// texts are left empty, since they depend on the live mission.
void BuildRow(UIMissionManager& panel, ui::RectTransform& parent, const MissionsLayout& look, MissionId id) {
  const MissionsLayout::Row& r = look.row;
  const std::string key(MissionEnums::GetKey(id));
  UIMissionManager::MissionItems row;
  row._MissionId = id;
  // Each row starts at the first row's centre; BuildPanel gives the panel that centre and the step
  // between rows, with which rows can be spread out.
  ui::RectTransform& plate = Box(parent.transform(), ("Mission-" + key).c_str(), {{look.panel.box.size.x / 2, r.first_centre_y}, r.plate.box.size});
  DialogWidgets::Picture(plate, r.plate.picture, r.plate.slice).raycastTarget = false;
  row.row = &plate;
  // A copy, so that swapping in the kind's own picture leaves the shared layout as it was; a kind
  // without an entry in icons keeps the general one.
  MissionsLayout::Picture icon = r.icon;
  if (auto it = r.icons.find(key); it != r.icons.end()) icon.picture = it->second;
  row._MissionIcon = &PictureIn(plate, "_MissionIcon", icon);
  row._DescriptionMission = &LabelIn(plate, "_DescriptionMission", r.description, look.text_colour);
  row._DescriptionMission->SetAlignment(ui::TextAnchor::MiddleLeft);
  row._DescriptionMission->bestFit = true;
  ui::RectTransform& bar = Box(plate.transform(), "Bar", r.bar_frame.box);
  DialogWidgets::Picture(bar, r.bar_frame.picture, r.bar_frame.slice).raycastTarget = false;
  ui::RectTransform& fill = DialogWidgets::Fill(bar.transform(), "_ProcessMission");
  fill.Stretch(r.bar_inset);
  // The fill sits inside the frame by bar_inset, so its slice shrinks by the same amount: a slice
  // of 20 with an inset of 4 gives 16. An unsliced frame gives an unsliced fill.
  ui::Image& fillImage = DialogWidgets::Picture(fill, r.bar_fill, r.bar_frame.slice > 0 ? r.bar_frame.slice - r.bar_inset : 0);
  // Filled from the left, so progress is shown by the fill amount while the bar's size stays the
  // same.
  fillImage.SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
  fillImage.raycastTarget = false;
  row._ProcessMission = &fillImage;
  row._ValueMission = &LabelIn(plate, "_ValueMission", r.progress, look.text_colour, true);
  for (std::size_t i = 0; i < kRewardsShown; ++i) {
    // With a step of 60 the three pairs are shifted by 0, 60 and 120; icon and value move by the
    // same amount and stay side by side.
    const engine::Vec2 step{r.reward_step_x * static_cast<float>(i), 0};
    ui::RectTransform& iconBox = Box(plate.transform(), "RewardIcon", {r.reward_icon.centre + step, r.reward_icon.size});
    ui::Image& rewardIcon = iconBox.gameObject().AddComponent<ui::Image>();
    rewardIcon.preserveAspect = true;
    rewardIcon.raycastTarget = false;
    row.reward_icons.emplace_back(&rewardIcon);
    MissionsLayout::Label value = r.reward_value;
    value.box.centre = value.box.centre + step;
    ui::Text& text = LabelIn(plate, "_RewardValue", value, look.text_colour);
    text.SetAlignment(ui::TextAnchor::MiddleLeft);
    row.reward_values.emplace_back(&text);
  }
  ui::RectTransform& claim = Box(plate.transform(), ("OnTouchReceiveReward-" + key).c_str(), r.claim.box);
  row.claim_plate = &DialogWidgets::Picture(claim, r.claim.picture, r.claim.slice);
  // The button holds a handle and not the panel itself, so a tap after the panel is destroyed does
  // nothing. The kind is captured by value and tells the panel which mission to collect.
  DialogWidgets::Tappable(claim, "OnTouchReceiveReward-" + key, [h = engine::Handle<UIMissionManager>(&panel), id] {
    if (UIMissionManager* p = h.Get()) p->OnTouchReceiveReward(id);
  });
  ui::Text& label = LabelIn(claim, "claim_label", r.claim_label, look.text_colour, true);
  row.claim_label = &label;
  panel._DailyMissionItems.push_back(std::move(row));
}

void BuildPanel(engine::Scene& scene, UIMissionManager& panel, const MissionsLayout& look, const MissionTables& tables) {
  ui::RectTransform& canvas = Canvas(scene, "MissionCanvas", look.sort_order);
  // The frame builder takes a settings layout; only the backdrop is filled in from the missions'
  // look, and the rest keeps its defaults.
  SettingsLayout frameLook;
  frameLook.backdrop = look.backdrop;
  const DialogWidgets::Frame frame = DialogWidgets::BuildFrame(canvas.transform(), "MissionHud", frameLook, look.panel, "label_daily_quest", "Close-Mission");
  frame.close->OnClick(widgets::CallWhileAlive(panel, &UIMissionManager::Close));
  panel._TransformHub = frame.root;
  panel.label_daily_quest = frame.title;
  panel.first_centre_y = look.row.first_centre_y;
  panel.step_y = look.row.step_y;
  panel.row_centre_x = look.panel.box.size.x / 2;
  // The panel gets both claim pictures by name, so it can change a button's plate between ready
  // and waiting without knowing the layout.
  panel.claim_ready_picture = look.row.claim.picture;
  panel.claim_waiting_picture = look.row.claim_waiting;
  panel._TextTimeDailyReset = &LabelIn(*frame.panel, "_TextTimeDailyReset", look.countdown, look.text_colour);
  panel._OutOfDailyQuest = &LabelIn(*frame.panel, "_OutOfDailyQuest", look.out_of_quests, look.text_colour);
  for (MissionId id : PanelKinds(tables)) BuildRow(panel, *frame.panel, look, id);
  // Hidden last, once the rows are in place; the root is what the panel keeps in _TransformHub to
  // show and hide the dialog.
  frame.root->gameObject().SetActive(false);
}

// Builds the talk board and the pointing hand, both hidden at first, and copies the hint settings
// to the tour. The hand is a child of the canvas and not of the board, so it can be shown while
// the board is hidden.
void BuildTour(engine::Scene& scene, TutorialManager& tour, const MissionsLayout::Tour& look, engine::Color textColour) {
  ui::RectTransform& canvas = Canvas(scene, "TourCanvas", look.sort_order);
  // The talk board: a dim that takes every tap (nothing under it answers), the cat and its bubble.
  ui::RectTransform& board = DialogWidgets::Fill(canvas.transform(), "_TransformBoardMessage");
  board.gameObject().AddComponent<ui::Image>().SetColor(look.dim);
  PictureIn(board, "_TransformCars", look.figure);
  PictureIn(board, "_TransformMessagePanel", look.board);
  // Wrapped over lines, shrunk only when the lines overflow the bubble.
  ui::Text& text = LabelIn(board, "_TextMessageDisplay", look.text, textColour);
  text.wordWrap = true;
  board.gameObject().SetActive(false);
  tour._TransformBoardMessage = &board;
  tour._TextMessageDisplay = &text;

  ui::RectTransform& hand = Box(canvas.transform(), "_TransformHand", look.hand.box);
  // The hand lets taps through, so the thing it points at can still be pressed.
  DialogWidgets::Picture(hand, look.hand.picture).raycastTarget = false;
  hand.gameObject().SetActive(false);
  tour._TransformHand = &hand;
  tour.hand_tip = look.hand_tip;
  tour.IsAutoTutorials = look.hints;
  tour._TimeForRecallBack = look.hint_after_seconds;
}

void AddStateFiller() {
  // The flag lasts for the whole process: building the scene again must not register a second
  // filler. The filler looks the managers up on each call and keeps no pointer to them, so it also
  // serves managers made later, and it writes null for one that does not exist.
  static bool added = false;
  if (added) return;
  added = true;
  engine::StateDump::AddFiller([](nlohmann::json& state) {
    const MissionManager* m = MissionManager::Instance();
    if (!m) {
      state["missions"] = nullptr;
    } else {
      nlohmann::json list = nlohmann::json::array();
      for (const MissionManager::Mission& mission : m->missions())
        list.push_back({{"kind", MissionEnums::GetKey(mission.MissionId)},
                        {"daily", mission.daily},
                        {"level", mission.MissionProperty.Level},
                        {"count", mission.Quantity},
                        {"target", mission.MissionProperty.QuantityTarget},
                        {"collectable", mission.IsMax}});
      const UIMissionManager* panel = UIMissionManager::Instance();
      state["missions"] = {{"list", std::move(list)},
                           {"day", PlayerData::_LastTimeDailyQuest},
                           {"completed", m->IsHaveMissionCompleted()},
                           {"reset_in", static_cast<long long>(m->SecondsToReset())},
                           {"panel_open", panel && panel->IsOpen()},
                           {"rows", panel ? panel->shownRows() : 0}};
      if (panel && panel->IsOpen())
        if (const ui::RectTransform* root = panel->_TransformHub.Get()) AddDialogTexts(state, root->gameObject());
    }
    const TutorialManager* t = TutorialManager::Instance();
    if (!t) {
      state["tour"] = nullptr;
      return;
    }
    const TourStep* step = t->currentStep();
    // Stays null unless the hand is on show, so a reader can tell a hidden hand from one at
    // position 0, 0.
    nlohmann::json hand = nullptr;
    if (t->handShown()) hand = {{"at", {std::lround(t->handAt().x), std::lround(t->handAt().y)}}, {"target", t->handTarget()}};
    state["tour"] = {{"completed", PlayerData::IsTutorialCompleted(TutorialEnums::TutorialId::HowToPlayGame)},
                     {"running", TutorialEnums::GetTutorialKey(t->running())},
                     {"hint", t->running() != TutorialEnums::TutorialId::None && !t->tourRunning()},
                     {"step", step ? nlohmann::json(step->id) : nlohmann::json(nullptr)},
                     {"index", t->stepIndex()},
                     {"waits_for", step ? nlohmann::json(TourWaitsFor(step->kind)) : nlohmann::json(nullptr)},
                     {"message", t->messageShown()},
                     {"hand", hand}};
  });
}

}  // namespace

void BuildMissions(engine::Scene& scene, const MissionSceneOptions& options) {
  // The loader gets a test of whether a picture name exists as an SVG asset.
  const MissionsLayout look = LoadMissionsLayout(Content::Dir() / "missions-layout.json",
                                                 [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
  engine::GameObject& go = scene.CreateObject("MissionManager");
  go.SetActive(false);  // the tables and the panel are linked before the managers wake
  MissionManager& missions = go.AddComponent<MissionManager>();
  // The number of currency units goes along so that the loader can refuse a Cash reward whose unit
  // index is out of range. The tables must be in place before activation, because Awake builds the
  // live list from them.
  missions.tables = LoadMissionTables(Content::Dir(), static_cast<int>(Content::Get().units._UnitProperties.size()));
  UIMissionManager& panel = go.AddComponent<UIMissionManager>();
  BuildPanel(scene, panel, look, missions.tables);
  go.SetActive(true);

  engine::GameObject& tourGo = scene.CreateObject("TutorialManager");
  // Inactive for the same reason as above: the board, the hand and the hint settings are still to
  // be linked.
  tourGo.SetActive(false);
  TutorialManager& tour = tourGo.AddComponent<TutorialManager>();
  // Set before activation, so the option is already known when the tour manager wakes.
  tour.tour_allowed = options.tour;
  BuildTour(scene, tour, look.tour, look.text_colour);
  tourGo.SetActive(true);
  AddStateFiller();
}
