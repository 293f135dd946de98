/*
 * Builds the widget tree from the authored layout and stores handles to the parts that
 * LoadingManager changes later: the root object, its canvas group, the information text and the
 * bar's fill. The background and veil are created first and the picture, title, bar and texts
 * after them. The title, version and pictures are set once here, while the manager updates the
 * rest during a load.
 */
#include "game/app/shell/LoadingScreen.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/widgets/DialogWidgets.h"
#include "game/app/language/StringExtensions.h"
#include "game/core/Version.h"
#include "game/content/GameConfig.h"

namespace ui = engine::ui;
using DialogWidgets::Box;
using DialogWidgets::Fill;
using DialogWidgets::Picture;

void BuildLoadingScreen(LoadingManager& manager, engine::Transform& parent, const ShellLayout::Loading& look) {
  ui::RectTransform& root = Fill(parent, "LoadingScreen");
  root.gameObject().AddComponent<ui::Canvas>().sortOrder = look.sort_order;
  ui::CanvasGroup& group = root.gameObject().AddComponent<ui::CanvasGroup>();

  Picture(Fill(root.transform(), "Background"), look.background);
  // A soft veil keeps the scenery quiet behind the picture and the bar.
  Fill(root.transform(), "Veil").gameObject().AddComponent<ui::Image>().SetColor(look.veil);

  ui::RectTransform& icon = Box(root.transform(), "Icon", look.icon_box.centre, look.icon_box.size);
  Picture(icon, look.icon).preserveAspect = true;
  // A slow breathing of the picture while the game loads.
  engine::DOScale(icon.transform(), 1.04f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUnscaledTime();

  // An empty title is valid in the layout and leaves the label out.
  if (!look.title.empty()) {
    ui::RectTransform& title = Box(root.transform(), "Title", look.title_centre, {1000, look.title_font_size * 1.6f});
    DialogWidgets::PlainLabel(title, look.title_font_size, engine::Color::Hex(0xffc93c)).SetOutline(9, DialogWidgets::kOutline).SetText(look.title);
  }

  ui::RectTransform& bar = Box(root.transform(), "ProgressBar", look.bar.centre, look.bar.size);
  Picture(bar, look.bar_frame, look.bar.size.y / 2);
  ui::RectTransform& fill = Fill(bar.transform(), "Fill");
  // The inset applies to each side: a bar of 600 by 40 with an inset of 8 leaves a fill of 584 by
  // 24.
  fill.SetOffsets({look.bar_inset, look.bar_inset}, {-look.bar_inset, -look.bar_inset});
  ui::Image& fill_image = Picture(fill, look.bar_fill);
  // Filling from the left lets the manager show progress through the amount alone: 0.3 uncovers
  // the left 30%.
  fill_image.SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left);
  fill_image.SetFillAmount(0);

  ui::RectTransform& info = Box(root.transform(), "Information", look.information_centre, {960, look.information_font_size * 2});
  ui::Text& information = DialogWidgets::PlainLabel(info, look.information_font_size, DialogWidgets::kOutline);

  ui::RectTransform& version = Box(root.transform(), "Version", look.version_centre, {600, look.version_font_size * 1.6f});
  DialogWidgets::PlainLabel(version, look.version_font_size, DialogWidgets::kOutline).SetText(StringExtensions::Format(GameConfig::VersionLabel, {Version::version}));

  manager._LoadingObject = &root.gameObject();
  manager._CanvasGroup = &group;
  manager.UILoadingInformation = &information;
  manager._ProgressFill = &fill_image;
  // Hidden last, once the parts are handed over; LoadingManager::Execute activates this root
  // again.
  root.gameObject().SetActive(false);
}
