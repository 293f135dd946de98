/*
 * Builds the widgets for toast, notice, force message and rate panel under one canvas, and handles
 * their buttons. Build creates everything once, stores handles to the parts that change later and
 * hides all four; from then on MessageManager fills in texts and uses Pop and Show to make them
 * appear and vanish. Button handlers go back through MessageManager where it holds state for the
 * widget, so that its flags, timers and callbacks stay in step with what is on screen. Without a
 * manager they just hide the widget.
 */
#include "game/app/messages/UIMessageManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/language/ApplicationLanguage.h"
#include "game/app/shell/ApplicationManager.h"
#include "game/app/shell/IButtonAnalytics.h"
#include "game/app/messages/MessageManager.h"
#include "game/app/widgets/DialogBackdrop.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/widgets/WidgetCalls.h"
#include "game/app/sound/SoundManagerExtension.h"
#include "game/core/PlayerData.h"

namespace {

namespace ui = engine::ui;
using DialogWidgets::Box;
using DialogWidgets::Fill;
using DialogWidgets::Picture;
using DialogWidgets::Tappable;

constexpr engine::Color kBackdrop{0.16f, 0.10f, 0.07f, 0.55f};

void PlayTap(const engine::Component* c) { SoundManagerExtension::PlayAudioSound(c, AudioEnums::SoundId::TapOnButton); }

MessageManager* Manager() { return MessageManager::InstanceAwake(); }

// A wide button plate with its label.
ui::Text& WideButton(ui::RectTransform& parent, const ShellLayout::Panel& p, const char* name, std::function<void()> onClick) {
  // Panel children are placed in the panel's own rectangle; the layout gives screen positions.
  const engine::Vec2 origin{p.box.centre.x - p.box.size.x / 2, p.box.centre.y - p.box.size.y / 2};
  // Subtracting the panel's lower-left corner turns a screen position into a panel position. For a
  // panel centred at (540, 960) and sized 800 by 600 the corner is (140, 660), so a button at
  // (540, 760) lands at (400, 100).
  ui::RectTransform& b = Box(parent.transform(), name, p.accept_button.centre - origin, p.accept_button.size);
  Picture(b, p.accept, 44);
  Tappable(b, name, std::move(onClick));
  ui::RectTransform& l = Fill(b.transform(), "Label");
  // The inset is 18 below but 8 above, which puts the label 5 units higher than the middle of the
  // plate.
  l.SetOffsets({24, 18}, {-24, -8});
  ui::Text& t = DialogWidgets::PlainLabel(l, p.button_font_size, engine::Color::White());
  t.SetOutline(5, DialogWidgets::kOutline);
  t.bestFit = true;
  return t;
}

// Returns the button so that Build can switch it on and off or connect it to the backdrop.
ui::RectTransform& CloseButton(ui::RectTransform& parent, const ShellLayout::Panel& p, const char* name,
                               std::function<void()> onClick) {
  const engine::Vec2 origin{p.box.centre.x - p.box.size.x / 2, p.box.centre.y - p.box.size.y / 2};
  ui::RectTransform& b = Box(parent.transform(), name, p.close_button.centre - origin, p.close_button.size);
  Picture(b, p.close);
  Tappable(b, name, std::move(onClick));
  return b;
}

// A full-screen dimmed backdrop (it takes every tap outside the panel) and the panel frame on it.
ui::RectTransform& Panel(ui::RectTransform& root, const char* name, const ShellLayout::Panel& p, ui::RectTransform*& frame) {
  // The group is what gets shown and hidden; the frame goes back through the reference so the
  // caller can fill it.
  ui::RectTransform& group = Fill(root.transform(), name);
  group.gameObject().AddComponent<ui::Image>().SetColor(kBackdrop);
  // The group fills the screen, so the panel's screen position can be used here without
  // subtracting an origin.
  ui::RectTransform& f = Box(group.transform(), "Frame", p.box.centre, p.box.size);
  Picture(f, p.frame, p.slice);
  frame = &f;
  return group;
}

// top and bottom are margins inside the frame, measured from its edges, and keep the text clear of
// what the caller places there.
ui::Text& PanelText(ui::RectTransform& frame, const ShellLayout::Panel& p, float top, float bottom) {
  ui::RectTransform& t = Fill(frame.transform(), "Text");
  t.SetOffsets({90, bottom}, {-90, -top});
  ui::Text& text = DialogWidgets::PlainLabel(t, p.font_size, DialogWidgets::kOutline);
  text.bestFit = true;
  text.minFontSize = 24;
  return text;
}

}  // namespace

UIMessageManager& UIMessageManager::Build(engine::Transform& parent, const ShellLayout& layout) {
  ui::RectTransform& root = Fill(parent, "Messages");
  root.gameObject().AddComponent<ui::Canvas>().sortOrder = layout.messages_sort_order;
  UIMessageManager& self = root.gameObject().AddComponent<UIMessageManager>();

  // Toast: the plate with one line of light text. It never takes a tap: the tap meant for the
  // button under it must reach that button.
  ui::RectTransform& toast = Box(root.transform(), "Toast", layout.toast.box.centre, layout.toast.box.size);
  // Picture comes before the CanvasGroup that lets taps through; the group covers the plate and
  // the text beneath it alike.
  Picture(toast, layout.toast.picture, layout.toast.slice);
  toast.gameObject().AddComponent<ui::CanvasGroup>().SetBlocksRaycasts(false).SetInteractable(false);
  ui::RectTransform& toast_text = Fill(toast.transform(), "Text");
  toast_text.SetOffsets({48, 14}, {-48, -14});
  ui::Text& message = DialogWidgets::PlainLabel(toast_text, layout.toast.font_size, DialogWidgets::kCream);
  message.bestFit = true;
  message.minFontSize = 22;
  self._TransformMessageHud = &toast;
  self._MessageText = &message;

  // Notice: the plate with an icon on the left.
  ui::RectTransform& notice = Box(root.transform(), "Notice", layout.notice.box.centre, layout.notice.box.size);
  Picture(notice, layout.notice.picture, layout.notice.slice);
  Tappable(notice, "CloseNotice", widgets::CallWhileAlive(self, &UIMessageManager::CloseNotice));
  const float icon = layout.notice.icon_size;
  // The icon starts 30 units from the left edge and the text 30 units after the icon: at icon size
  // 80 the icon spans 30 to 110 and the text begins at 140.
  ui::RectTransform& notice_icon = Box(notice.transform(), "Icon", {30 + icon / 2, layout.notice.box.size.y / 2}, {icon, icon});
  ui::Image& icon_image = notice_icon.gameObject().AddComponent<ui::Image>();
  icon_image.preserveAspect = true;
  ui::RectTransform& notice_text = Fill(notice.transform(), "Text");
  notice_text.SetOffsets({icon + 60, 14}, {-40, -14});
  ui::Text& notice_label = DialogWidgets::PlainLabel(notice_text, layout.notice.font_size, DialogWidgets::kCream);
  notice_label.bestFit = true;
  notice_label.minFontSize = 22;
  self._TransformNoticeHud = &notice;
  self._NoticeText = &notice_label;
  self._NoticeIcon = &icon_image;

  // Force message: text, accept and (when it may be refused) close.
  ui::RectTransform* force_frame = nullptr;
  ui::RectTransform& force = Panel(root, "ForceMessage", layout.force, force_frame);
  self._ForceText = &PanelText(*force_frame, layout.force, 110, 260);
  self.label_update_now = &WideButton(*force_frame, layout.force, "AcceptMessage", widgets::CallWhileAlive(self, &UIMessageManager::AcceptMessage));
  // Kept in a field because ShowForceMessage shows or hides this button each time, depending on
  // whether the message may be refused.
  self.transform_close_update =
      &CloseButton(*force_frame, layout.force, "CloseForceMessage", widgets::CallWhileAlive(self, &UIMessageManager::CloseForceMessage));
  // Refused by Escape or a tap beside it only while it may be refused (its close button shows).
  force.gameObject().AddComponent<DialogBackdrop>().close =
      engine::Handle<ui::Button>(self.transform_close_update->gameObject().GetComponent<ui::Button>());
  self._TransformForceGroup = &force;

  // Rate panel: five stars, the request and the store button.
  ui::RectTransform* rate_frame = nullptr;
  ui::RectTransform& rate = Panel(root, "RatePanel", layout.rate, rate_frame);
  const engine::Vec2 origin{layout.rate.box.centre.x - layout.rate.box.size.x / 2, layout.rate.box.centre.y - layout.rate.box.size.y / 2};
  for (int i = 0; i < 5; ++i) {
    const float s = layout.rate.star_size;
    // Stars are spaced 1.05 sizes apart around the middle one, which alone is offset in y. At size
    // 100 the x offsets are -210, -105, 0, 105 and 210, and the middle star gets y -18.
    const engine::Vec2 at = layout.rate.stars_centre - origin + engine::Vec2{(i - 2) * s * 1.05f, i == 2 ? -s * 0.18f : 0.0f};
    Picture(Box(rate_frame->transform(), "Star", at, {s, s}), layout.rate.star_full);
  }
  // The top margin is larger than in the force message because the stars share this frame.
  self._Description_Rate = &PanelText(*rate_frame, layout.rate, 320, 260);
  self.label_rate_now = &WideButton(*rate_frame, layout.rate, "AcceptRate", widgets::CallWhileAlive(self, &UIMessageManager::AcceptRate));
  // Not stored in a field, since unlike the force message's button it is never hidden on its own.
  ui::RectTransform& rate_close = CloseButton(*rate_frame, layout.rate, "CloseRate", widgets::CallWhileAlive(self, &UIMessageManager::CloseRate));
  rate.gameObject().AddComponent<DialogBackdrop>().close = engine::Handle<ui::Button>(rate_close.gameObject().GetComponent<ui::Button>());
  self.transform_rate_hud = &rate;

  // Runs last, when all the handles it hides through have been set.
  self.Init();
  return self;
}

void UIMessageManager::Init() {
  Show(_TransformMessageHud, false);
  Show(_TransformNoticeHud, false);
  Show(_TransformForceGroup, false);
  Show(transform_rate_hud, false);
}

// Called by ShowRate for each accepted request, so the panel takes the language texts as they are
// then and not as they were at build time.
void UIMessageManager::SetRate() {
  if (_Description_Rate) _Description_Rate->SetText(ApplicationLanguage::Text_description_rate_me);
  if (label_rate_now) label_rate_now->SetText(ApplicationLanguage::Text_label_rate_now);
}

void UIMessageManager::AcceptMessage() {
  PlayTap(this);
  MessageManager* m = Manager();
  // The panel is hidden before the callback runs; the other way round, a new force message shown
  // by the callback would be closed at once.
  if (m) m->DisableForceHud();
  else Show(_TransformForceGroup, false);
  if (m) m->DoCompletedForceMessage();
  IButtonAnalytics::Record("accept_update_message");
}

void UIMessageManager::CloseForceMessage() {
  PlayTap(this);
  MessageManager* m = Manager();
  // Hidden before the callback for the same reason as in AcceptMessage.
  if (m) m->DisableForceHud();
  else Show(_TransformForceGroup, false);
  if (m) m->DoCloseForceMessage();
  IButtonAnalytics::Record("ignore_update_message");
}

void UIMessageManager::AcceptRate() {
  PlayTap(this);
  Show(transform_rate_hud, false);
  if (ApplicationManager* app = ApplicationManager::InstanceAwake()) app->OpenUrlStore();
  IButtonAnalytics::Record("accept_rate_me");
  // From now on ShowRate returns early unless it is forced.
  PlayerData::SetIsOpenRate(true);
}

// Leaves the player's rate flag alone, so closing the panel does not keep a later ShowRate from
// opening it again.
void UIMessageManager::CloseRate() {
  PlayTap(this);
  Show(transform_rate_hud, false);
  IButtonAnalytics::Record("ignore_rate_me");
}

void UIMessageManager::CloseMessage() {
  // Goes through the manager so that its showing flag is cleared and its countdown stopped. If
  // only the widget were hidden, the next message would find the flag still set and change the
  // text of an invisible toast.
  if (MessageManager* m = Manager()) m->DisableMessageHud();
  else Show(_TransformMessageHud, false);
}

void UIMessageManager::CloseNotice() {
  // The notice has its own flag and countdown, so it takes the same route as the toast.
  if (MessageManager* m = Manager()) m->DisableNoticeHud();
  else Show(_TransformNoticeHud, false);
}

void UIMessageManager::Pop(const Widget& widget) {
  ui::RectTransform* w = widget.Get();
  if (!w) return;
  // A tween still running on this widget would fight with the new one over the scale.
  engine::Tweens::Kill(w->transform());
  // Zeroed before activation, so the widget is not seen at full size before it grows.
  w->transform().SetLocalScale({0, 0, 1});
  w->gameObject().SetActive(true);
  // Unscaled time lets the widget grow even when the game's time scale is zero.
  engine::DOScale(w->transform(), 1.0f, MessageManager::kGrowSeconds).SetEase(engine::Ease::OutBack).SetUnscaledTime();
}

void UIMessageManager::Show(const Widget& widget, bool shown) {
  ui::RectTransform* w = widget.Get();
  if (!w) return;
  // Ends a pop that is still growing, so it does not go on changing the scale of a hidden widget.
  if (!shown) engine::Tweens::Kill(w->transform());
  // A pop cut short leaves the scale somewhere below or above 1, so showing without animation sets
  // it back.
  if (shown) w->transform().SetLocalScale({1, 1, 1});
  w->gameObject().SetActive(shown);
}

bool UIMessageManager::Shown(const Widget& widget) {
  ui::RectTransform* w = widget.Get();
  // Asks about the whole hierarchy, so a widget under an inactive parent counts as not shown, and
  // so does an empty handle.
  return w && w->gameObject().activeInHierarchy();
}
