/*
 * Builds the dialogs as trees of boxes measured from the layout, then stores the widgets in the
 * handles of the components that run them. Small helpers make a row, switch, caption or button;
 * the public builders place them and bind their taps through widgets::CallWhileAlive. The settings
 * and language managers are kept inactive until their fields are filled, because the language
 * manager makes its buttons as soon as it wakes. Each dialog's root is left hidden, so building a
 * dialog does not open it.
 */
#include "game/content/Pictures.h"
#include "game/app/settings/SettingsPanels.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollList.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/settings/ChoiceDialog.h"
#include "game/app/settings/SaveCodeManager.h"
#include "game/app/settings/SettingManager.h"
#include "engine/platform/GameServices.h"
#include "game/app/settings/UILanguageManager.h"
#include "game/app/settings/UILeaderboardManager.h"
#include "game/app/settings/UISettingManager.h"
#include "game/app/widgets/WidgetCalls.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using Layout = SettingsLayout;
using DialogWidgets::Box;

namespace {

// One row of the panel: its plate (the row is the button), icon and label.
struct RowParts {
  ui::RectTransform* row = nullptr;
  ui::Text* label = nullptr;
};

// Places row number index by its centre: half the panel's width across, and first_centre_y plus
// index steps down. With first_centre_y 200 and step_y 90, index 2 is centred at 380. The panel's
// sizeDelta must therefore already hold its real width. The returned pointers refer to widgets
// owned by the scene, not by RowParts.
RowParts Row(ui::RectTransform& panel, const Layout& layout, int index, const std::string& name,
             const std::string& icon, std::function<void()> onClick) {
  const Layout::Row& r = layout.settings.row;
  RowParts parts;
  parts.row = &Box(panel.transform(), name,
                   {panel.sizeDelta.x / 2, r.first_centre_y + r.step_y * static_cast<float>(index)}, r.size);
  DialogWidgets::Picture(*parts.row, r.plate, r.slice);
  DialogWidgets::Tappable(*parts.row, name, std::move(onClick));
  ui::RectTransform& i = Box(parts.row->transform(), "Icon", {r.icon_x, r.size.y / 2}, {r.icon_size, r.icon_size});
  DialogWidgets::Picture(i, icon).preserveAspect = true;
  // The layout gives the label's two edges, while Box wants a centre and a size. Edges at 100 and
  // 500 give a width of 400 and a centre of 100 + 200 = 300.
  const float width = r.label_right - r.label_left;
  ui::RectTransform& l =
      Box(parts.row->transform(), name + "Label", {r.label_left + width / 2, r.size.y / 2}, {width, r.size.y * 0.7f});
  parts.label = &DialogWidgets::Label(l, r.font_size, layout.text_colour, ui::TextAnchor::MiddleLeft);
  return parts;
}

struct SwitchParts {
  ui::RectTransform* knob = nullptr;
  ui::RectTransform* track = nullptr;
  ui::Image* image = nullptr;
};

// Makes the track inside the row and the knob inside the track, so the knob's position is relative
// to the track and moves with it. The switch starts with the off picture and its knob in the
// middle, whatever the saved setting is; the returned parts are what the panel needs to show the
// real state.
SwitchParts Switch(ui::RectTransform& row, const Layout& layout, const std::string& name) {
  const Layout::Switch& s = layout.settings.toggle;
  SwitchParts parts;
  parts.track = &Box(row.transform(), "Track" + name, {s.centre_x, layout.settings.row.size.y / 2}, s.track_size);
  parts.image = &DialogWidgets::Picture(*parts.track, s.off);
  parts.knob = &Box(parts.track->transform(), "Knob" + name, s.track_size / 2, s.knob_size);
  DialogWidgets::Picture(*parts.knob, s.knob);
  return parts;
}

ui::Text& Caption(ui::RectTransform& panel, const Layout& layout, const char* name, const Layout::Box& box,
                  float fontSize) {
  ui::RectTransform& b = Box(panel.transform(), name, box);
  return DialogWidgets::Label(b, fontSize, layout.text_colour);
}

ui::Button& IconButton(ui::RectTransform& panel, const char* name, const std::string& plate, float slice, Vec2 centre,
                       Vec2 size, const std::string& icon, float iconSize, std::function<void()> onClick) {
  ui::RectTransform& b = Box(panel.transform(), name, centre, size);
  DialogWidgets::Picture(b, plate, slice);
  ui::Button& button = DialogWidgets::Tappable(b, name, std::move(onClick));
  // Half the button's size is its middle, so a plate of 120 by 120 gets its icon centred at 60,
  // 60. The icon keeps its proportions inside a square of iconSize.
  ui::RectTransform& i = Box(b.transform(), "Icon", size / 2, {iconSize, iconSize});
  DialogWidgets::Picture(i, icon).preserveAspect = true;
  return button;
}

}  // namespace

void BuildSettingsPanel(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout,
                        const LanguageIcon& flags) {
  GameObject& manager_go = scene.CreateObject("SettingManager");
  // The manager sits on an object of its own, apart from the dialog, so that hiding the dialog
  // does not switch off the object that has to open it again. It stays inactive until the panel
  // handle and the widgets below are set.
  manager_go.SetActive(false);
  SettingManager& manager = manager_go.AddComponent<SettingManager>();

  const DialogWidgets::Frame f = DialogWidgets::BuildFrame(canvas.transform(), "SettingsHud", layout,
                                                           layout.settings.panel, "_LabelSettings", "CloseHud");
  // The panel component lives on the dialog's root, the object that is hidden at the end of this
  // function. The manager reaches it through the handle set on the next line, and IsOpen reports
  // false while that handle is empty.
  UISettingManager& panel = f.root->gameObject().AddComponent<UISettingManager>();
  manager._UiSettingManager = &panel;
  f.close->OnClick(widgets::CallWhileAlive(panel, &UISettingManager::CloseHud));
  ui::RectTransform& p = *f.panel;
  const Layout::Settings& s = layout.settings;

  panel._TransformSettingHud = f.root;
  panel._LabelSettings = f.title;
  panel._TwitterFanpage = layout.twitter_fanpage;
  panel._SocialFanpage = layout.social_fanpage;
  panel._SpriteActiveButton = RequirePicture(s.toggle.on, "content/settings.json");
  panel._SpriteDeActiveButton = RequirePicture(s.toggle.off, "content/settings.json");
  panel._LanguageIcon = flags;

  // The rows, top to bottom, one step apart; a new row is one more entry (the panel's layout
  // must make room for it). A switch row also gets its knob, track and picture.
  using U = UISettingManager;
  // Describes a row by pointers to members of UISettingManager, so one loop can bind the handler
  // and fill the right handles for every row. The icon is a reference into the layout, which
  // outlives this local table. A null switchName marks a plain row; an entry that names a switch
  // must also give knob, track and image, because the loop writes through all three without
  // checking them.
  struct SettingsRow {
    const char* name;  // the button, also the scripts' target
    const std::string& icon;
    void (U::*onClick)();
    const char* labelName;
    U::TextHandle U::*label;
    const char* switchName = nullptr;
    U::RectHandle U::*knob = nullptr;
    U::RectHandle U::*track = nullptr;
    U::ImageHandle U::*image = nullptr;
  };
  // The position in this table is the position on the panel: OpenLanguage is the fifth entry, so
  // it gets index 4 and sits four steps below the first row. Moving an entry moves its row, with
  // no other number to change.
  const SettingsRow rows[] = {
      {"SetSound", s.icon_sound, &U::SetSound, "_LabelSound", &U::_LabelSound, "Sound", &U::_TransformSound,
       &U::_TransformPanelSound, &U::image_sound_button},
      {"SetMusic", s.icon_music, &U::SetMusic, "_LabelMusic", &U::_LabelMusic, "Music", &U::_TransformMusic,
       &U::_TransformPanelMusic, &U::image_music_button},
      {"InteractSaveBattery", s.icon_battery, &U::InteractSaveBattery, "label_battery_saver", &U::label_battery_saver,
       "BatterySaver", &U::_TransformBatterySaver, &U::_TransformPanelBatterySaver, &U::image_battery_button},
      {"InteractNotification", s.icon_notification, &U::InteractNotification, "label_notification",
       &U::label_notification, "Notification", &U::_TransformNotification, &U::_TransformPanelNotification,
       &U::image_notification_button},
      {"OpenLanguage", s.icon_language, &U::OpenLanguage, "_LabelLanguage", &U::_LabelLanguage},
      {"CycleNotation", s.icon_notation, &U::CycleNotation, "label_notation", &U::label_notation},
      {"ExportSave", s.icon_export, &U::ExportSave, "label_export_save", &U::label_export_save},
      {"ImportSave", s.icon_import, &U::ImportSave, "label_import_save", &U::label_import_save},
  };
  ui::RectTransform* language_row = nullptr;
  int index = 0;
  for (const SettingsRow& entry : rows) {
    // Row names the label after the button, for example "SetSoundLabel". The next line replaces
    // that with the entry's own label name, "_LabelSound", which is also the key the state dump
    // uses for the visible text.
    const RowParts row = Row(p, layout, index++, entry.name, entry.icon, widgets::CallWhileAlive(panel, entry.onClick));
    row.label->gameObject().SetName(entry.labelName);
    panel.*entry.label = row.label;
    // The language row is recognised by its handler rather than by its index, so reordering the
    // table cannot put the flag on the wrong row.
    if (entry.onClick == &U::OpenLanguage) language_row = row.row;
    if (!entry.switchName) continue;
    const SwitchParts sw = Switch(*row.row, layout, entry.switchName);
    panel.*entry.knob = sw.knob;
    panel.*entry.track = sw.track;
    panel.*entry.image = sw.image;
  }

  // The flag image is made without a sprite. Both its handle and the flag table are given to the
  // panel, so the picture can be chosen later to match the language. Without a language entry in
  // the table this step is skipped and _IconLanguage is not set.
  if (language_row) {
    ui::RectTransform& flag =
        Box(language_row->transform(), "_IconLanguage", {s.flag_centre_x, s.row.size.y / 2}, s.flag_size);
    ui::Image& flag_image = flag.gameObject().AddComponent<ui::Image>();
    flag_image.preserveAspect = true;
    panel._IconLanguage = &flag_image;
  }

  // Rate: the wide button with its icon on the left and the label beside it.
  ui::RectTransform& rate = Box(p.transform(), "InteractRateUs", s.rate.plate.box);
  DialogWidgets::Picture(rate, s.rate.plate.picture, s.rate.plate.slice);
  DialogWidgets::Tappable(rate, "InteractRateUs", widgets::CallWhileAlive(panel, &UISettingManager::InteractRateUs));
  const Vec2 rate_size = s.rate.plate.box.size;
  // The icon's horizontal place is taken from the button's height, so it keeps its distance from
  // the left end however wide the button is. A height of 120 puts the icon at 66 across and 54
  // down, slightly above the middle.
  const float icon_x = rate_size.y * 0.55f;
  ui::RectTransform& rate_icon =
      Box(rate.transform(), "Icon", {icon_x, rate_size.y * 0.45f}, {s.rate.icon_size, s.rate.icon_size});
  DialogWidgets::Picture(rate_icon, s.rate.icon).preserveAspect = true;
  // The label fills what is left, 10 units after the icon and 30 before the right edge. For a
  // button of 600 by 120 with an icon of 80, label_left is 66 + 40 + 10 = 116 and label_right is
  // 570, which gives a width of 454 centred at 343.
  const float label_left = icon_x + s.rate.icon_size / 2 + 10, label_right = rate_size.x - 30;
  ui::RectTransform& rate_label =
      Box(rate.transform(), "label_rate_us", {(label_left + label_right) / 2, rate_size.y * 0.45f},
          {label_right - label_left, rate_size.y * 0.6f});
  ui::Text& rate_text = DialogWidgets::Label(rate_label, s.rate.font_size, engine::Color::White());
  rate_text.SetOutline(5, DialogWidgets::kOutline);
  panel.label_rate_us = &rate_text;

  panel.label_description_follow = &Caption(p, layout, "label_description_follow", s.follow, s.follow_font_size);
  IconButton(p, "OpenTwitterFanpage", s.social_plate, s.social_slice, s.twitter_centre, s.social_size, s.twitter_icon,
             s.social_icon_size, widgets::CallWhileAlive(panel, &UISettingManager::OpenTwitterFanpage));
  IconButton(p, "OpenSocialFanpage", s.social_plate, s.social_slice, s.social_centre, s.social_size, s.social_icon,
             s.social_icon_size, widgets::CallWhileAlive(panel, &UISettingManager::OpenSocialFanpage));
  // The leaderboard button has no centre in the layout: it mirrors the first button around the
  // second, which keeps the three evenly spaced. Centres at 200 and 350 put it at 350 * 2 - 200 =
  // 500. Moving either of the other two therefore moves this one as well.
  IconButton(p, "ShowLeaderBoard", s.social_plate, s.social_slice, s.social_centre * 2 - s.twitter_centre,
             s.social_size, "ui/icon-leaderboard", s.social_icon_size,
             widgets::CallWhileAlive(panel, &UISettingManager::ShowLeaderBoard));
  panel.label_version = &Caption(p, layout, "label_version", s.version, s.version_font_size);

  f.root->gameObject().SetActive(false);
  manager_go.SetActive(true);
}

void BuildLanguageDialog(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout,
                         const LanguageIcon& flags) {
  GameObject& manager_go = scene.CreateObject("UILanguageManager");
  // Must come before AddComponent. Awake calls InitButton, which returns without making buttons
  // when _GroupButtonLanguage is empty, and which reads the flags, the button template and the
  // label colour. All of them are set further down, so waking the manager early would leave the
  // list empty.
  manager_go.SetActive(false);
  UILanguageManager& manager = manager_go.AddComponent<UILanguageManager>();

  const Layout::Language& l = layout.language;
  const DialogWidgets::Frame f =
      DialogWidgets::BuildFrame(canvas.transform(), "LanguageHud", layout, l.panel, "_LabelLanguage", "Close");
  f.close->OnClick(widgets::CallWhileAlive(manager, &UILanguageManager::Close));

  // The view is the fixed window that clips, and the content inside it holds the buttons and may
  // grow taller than the window. The scroll list belongs on the view and is told which content to
  // lay out; InitButton later adds its buttons to that same content.
  ui::RectTransform& view = Box(f.panel->transform(), "Languages", l.list);
  view.gameObject().AddComponent<ui::RectMask>();
  ui::RectTransform& content = ui::CreateUiObject("Content", view.transform());
  ui::ScrollList& list = view.gameObject().AddComponent<ui::ScrollList>();
  list.SetContent(content);
  list.columns = l.columns;
  list.spacing = l.spacing;
  list.padding = l.padding;

  manager._LanguageIcon = flags;
  manager._TransformHub = f.root;
  manager._GroupButtonLanguage = &content;
  manager._ListView = &list;
  manager._TransformButtonLanguage = l.button;
  manager._LabelColour = layout.text_colour;
  manager._LabelLanguage = f.title;

  f.root->gameObject().SetActive(false);
  manager_go.SetActive(true);  // makes the buttons
}

void BuildLeaderboardDialog(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout) {
  // Unlike the settings and language managers, this one is active from the start, and its handles
  // and rows are filled in afterwards.
  GameObject& manager_go = scene.CreateObject("UILeaderboardManager");
  UILeaderboardManager& manager = manager_go.AddComponent<UILeaderboardManager>();

  // The language dialog's frame and list area.
  const Layout::Language& l = layout.language;
  const DialogWidgets::Frame f =
      DialogWidgets::BuildFrame(canvas.transform(), "LeaderboardHud", layout, l.panel, "_LabelTitle", "Close");
  f.close->OnClick(widgets::CallWhileAlive(manager, &UILeaderboardManager::Close));
  manager._TransformHub = f.root;
  manager._LabelTitle = f.title;

  const float rows = static_cast<float>(engine::platform::LocalGameServices::kBoardSize);
  // The padding comes off both sides of each axis. A list of 600 by 1000 with a padding of 20
  // leaves 560 by 960, and ten rows would then be 96 apart.
  const Vec2 list = l.list.size - Vec2{2 * l.padding, 2 * l.padding};  // clear of the frame's inner edge
  const Vec2 top_left = l.list.centre - list / 2;
  const float step = list.y / rows;
  // The added half step gives the centre of a row instead of its top: with a step of 96 the first
  // row is centred 48 below top_left and the second 144. Row boxes take 0.9 of the step, leaving a
  // gap between neighbours. The labels are pushed in order, so _Rows[0] is the object named
  // "Row1".
  for (std::size_t i = 0; i < engine::platform::LocalGameServices::kBoardSize; ++i) {
    ui::RectTransform& row = Box(f.panel->transform(), "Row" + std::to_string(i + 1),
                                 {l.list.centre.x, top_left.y + step * (static_cast<float>(i) + 0.5f)},
                                 {list.x, step * 0.9f});
    manager._Rows.push_back(&DialogWidgets::Label(row, step * 0.6f, layout.text_colour, ui::TextAnchor::MiddleLeft));
  }
  // This label lies over the middle of the rows, in the same area. It has no text yet, so both can
  // exist at once.
  ui::RectTransform& empty = Box(f.panel->transform(), "_LabelEmpty", l.list.centre, {list.x, list.y / 2});
  manager._LabelEmpty = &DialogWidgets::Label(empty, 42, layout.text_colour);

  f.root->gameObject().SetActive(false);
}

namespace {

// One answer of a choice dialog: a wide button with its label.
ui::Text& AnswerButton(ui::RectTransform& panel, const char* name, const Layout::Picture& look, float fontSize,
                       std::function<void()> onClick) {
  ui::RectTransform& b = Box(panel.transform(), name, look.box);
  DialogWidgets::Picture(b, look.picture, look.slice);
  DialogWidgets::Tappable(b, name, std::move(onClick));
  // The label is centred on the button and 60 narrower, which leaves 30 free at each end: a button
  // 400 wide has room for 340 of text.
  ui::RectTransform& label = Box(b.transform(), std::string(name) + "Label", look.box.size / 2,
                                 {look.box.size.x - 60, look.box.size.y * 0.7f});
  ui::Text& text = DialogWidgets::Label(label, fontSize, engine::Color::White());
  text.SetOutline(5, DialogWidgets::kOutline);
  return text;
}

// Dialog must derive from ChoiceDialog, because the handlers are bound to that base class and the
// fields filled here are shared by both dialogs. The component goes on a separate object, named
// after the frame with "Dialog" added, so hiding the frame leaves it active. The returned
// reference is to a component that the scene owns.
template <class Dialog>
Dialog& BuildChoiceDialog(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout, const char* name,
                          const char* acceptName, const char* declineName, const char* closeName) {
  const Layout::Choice& c = layout.choice;
  const DialogWidgets::Frame f = DialogWidgets::BuildFrame(canvas.transform(), name, layout, c.panel, "label_title", closeName);
  GameObject& go = scene.CreateObject(std::string(name) + "Dialog");
  Dialog& dialog = go.AddComponent<Dialog>();
  // The frame's close button runs the same handler as the decline button, so closing the dialog
  // counts as refusing the offer.
  f.close->OnClick(widgets::CallWhileAlive(dialog, &ChoiceDialog::Decline));
  dialog._TransformHub = f.root;
  dialog._TransformClose = f.close->gameObject().template GetComponent<ui::RectTransform>();
  dialog._LabelTitle = f.title;
  ui::RectTransform& body = Box(f.panel->transform(), "label_text", c.body);
  dialog._LabelText = &DialogWidgets::Label(body, c.body_font_size, layout.text_colour);
  dialog._LabelAccept = &AnswerButton(*f.panel, acceptName, c.accept, c.accept_font_size,
                                      widgets::CallWhileAlive(dialog, &ChoiceDialog::Accept));
  dialog._LabelDecline = &AnswerButton(*f.panel, declineName, c.decline, c.decline_font_size,
                                       widgets::CallWhileAlive(dialog, &ChoiceDialog::Decline));
  f.root->gameObject().SetActive(false);
  return dialog;
}

}  // namespace

void BuildSaveDialogs(engine::Scene& scene, ui::RectTransform& canvas, const Layout& layout) {
  GameObject& go = scene.CreateObject("SaveCodeManager");
  SaveCodeManager& manager = go.AddComponent<SaveCodeManager>();
  // The manager receives pointers to finished dialogs, already wired and hidden. The three names
  // after the frame's become the accept, decline and close buttons, in that order; swapping the
  // first two would put the wrong name on each answer.
  manager._ImportDialog =
      &BuildChoiceDialog<ImportConfirmDialog>(scene, canvas, layout, "ImportHud", "ConfirmImport", "KeepGame", "CloseImport");
  manager._BackupDialog =
      &BuildChoiceDialog<BackupOfferDialog>(scene, canvas, layout, "BackupHud", "RestoreBackup", "StartFresh", "CloseBackup");
}
