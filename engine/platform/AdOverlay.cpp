#include "engine/platform/AdOverlay.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/AdStandIn.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

namespace ui = engine::ui;

constexpr Color kInk = Color::Hex(0x5b3a29);       // the game's outline brown
constexpr Color kMuted = Color::Hex(0x8a6a55);
constexpr Color kGood = Color::Hex(0x3f9b4f);
constexpr Color kBackdrop = Color::Hex(0x2e211a, 0.78f);

// A child placed by its centre's offset from the parent's centre and its size, in reference
// pixels (y down).
ui::RectTransform& Box(Transform& parent, const char* name, Vec2 offset, Vec2 size) {
  ui::RectTransform& rt = ui::CreateUiObject(name, parent);
  // Anchored positions run y up while offsets run y down, hence the sign change: the card's {0,
  // -60} becomes {0, 60}, above the centre.
  rt.SetAnchor({0.5f, 0.5f}).SetPivot({0.5f, 0.5f}).SetAnchoredPosition({offset.x, -offset.y}).SetSizeDelta(size);
  return rt;
}

ui::Image& Picture(ui::RectTransform& rt, const char* sprite) {
  // A null name leaves the image without a sprite, which is how the backdrop gets a plain colour.
  return rt.gameObject().AddComponent<ui::Image>().SetSprite(sprite ? Sprites::Get(sprite) : nullptr);
}

ui::Text& Label(Transform& parent, const char* name, Vec2 offset, Vec2 size, std::string_view text, float fontSize,
                Color color) {
  ui::Text& t = Box(parent, name, offset, size).gameObject().AddComponent<ui::Text>();
  t.SetText(text).SetFontSize(fontSize).SetColor(color);
  return t;
}

// A label that keeps to its box in any language: a long translation takes a second line where
// the box has room, and shrinks only where it has not.
ui::Text& Fitted(ui::Text& t) {
  t.bestFit = true;
  // Taken from the current size, so the font size has to be set before this call: 52 may shrink to
  // 31.2.
  t.minFontSize = t.fontSize * 0.6f;
  return t;
}

// The label starts empty and is handed back through the last parameter, so that RefreshWords can
// fill it and change it later.
GameObject& WideButton(Transform& parent, const char* name, const char* plate, Vec2 offset, Vec2 size,
                       std::function<void()> onClick, Handle<ui::Text>& label) {
  ui::RectTransform& rt = Box(parent, name, offset, size);
  Picture(rt, plate);
  ui::Text& t = Fitted(Label(rt.transform(), "Label", {0, -4}, {size.x - 40, size.y - 20}, "", 52, Color::White()));
  t.SetOutline(5, kInk);
  label = &t;
  rt.gameObject().AddComponent<ui::Button>().SetName(name).OnClick(std::move(onClick));
  return rt.gameObject();
}

}  // namespace

void AdOverlay::Detach() {
  // With the pointer cleared, Refresh returns early, so a later LateUpdate cannot show these
  // objects again.
  stand_in_ = nullptr;
  if (GameObject* s = screen_.Get()) s->SetActive(false);
  if (GameObject* b = banner_.Get()) b->SetActive(false);
}

void AdOverlay::Awake() { Build(); }

void AdOverlay::Build() {
  GameObject& root = gameObject();
  root.AddComponent<ui::Canvas>().sortOrder = kSortOrder;
  root.AddComponent<ui::RectTransform>().Stretch();

  // The banner: a strip of the standard banner's proportions across the bottom edge.
  ui::RectTransform& banner = ui::CreateUiObject("AdBanner", root.transform());
  // Anchored to both bottom corners: the width follows the parent with nothing added, and the
  // height stays 168.
  banner.SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetAnchoredPosition({0, 0}).SetSizeDelta({0, 168});
  Picture(banner, "ui/ad-banner");
  // Wide enough for the longer words for "Ad" ("Реклама", "Anzeige").
  ui::RectTransform& tag = Box(banner.transform(), "Tag", {-445, 3}, {160, 56});
  Picture(tag, "ui/label-plate");
  banner_tag_ = &Fitted(Label(tag.transform(), "Text", {0, -2}, {146, 50}, "", 36, kInk));
  Picture(Box(banner.transform(), "Icon", {-300, 3}, {96, 96}), "ui/icon-video");
  ui::Text& line = Label(banner.transform(), "Text", {110, 3}, {680, 120}, "", 40, kInk);
  line.SetAlignment(ui::TextAnchor::MiddleLeft);
  Fitted(line).minFontSize = 24;
  banner_line_ = &line;
  banner_ = &banner.gameObject();

  // The full-screen ad.
  ui::RectTransform& screen = ui::CreateUiObject("AdScreen", root.transform());
  screen.Stretch();
  Picture(screen, nullptr).SetColor(kBackdrop);  // takes every touch meant for the game below
  // Every picture keeps its own proportions: nine-sliced cells can leave hairline seams at some
  // window scales, and this card has no need to stretch.
  ui::RectTransform& card = Box(screen.transform(), "Card", {0, -60}, {864, 1170});
  Picture(card, "ui/panel-frame");
  Transform& c = card.transform();

  ui::RectTransform& ribbon = Box(c, "Ribbon", {0, -585}, {720, 130});
  Picture(ribbon, "ui/panel-title-ribbon");
  title_ = &Fitted(Label(ribbon.transform(), "Title", {0, -8}, {600, 100}, "", 58, Color::White()).SetOutline(5, kInk));

  ui::RectTransform& player = Box(c, "Video", {0, -245}, {760, 440});
  Picture(player, "ui/ad-screen");
  Picture(Box(player.transform(), "Icon", {0, -20}, {230, 230}), "ui/icon-video");
  sponsor_ = &Fitted(Label(player.transform(), "Sponsor", {0, 160}, {700, 70}, "", 36, Color::Hex(0xe6f1f7)));

  ui::RectTransform& bar = Box(c, "Progress", {0, 75}, {560, 61.6f});
  Picture(bar, "ui/progress-frame");
  // Leaves the same 8.4 units of frame on every side: (560 - 543.2) / 2 across and (61.6 - 44.8) /
  // 2 down.
  ui::RectTransform& fill = Box(bar.transform(), "Fill", {0, 0}, {543.2f, 44.8f});
  progress_ = &Picture(fill, "ui/progress-fill-blue").SetFilled(ui::FillMethod::Horizontal, ui::FillOrigin::Left).SetFillAmount(0);

  countdown_ = &Fitted(Label(c, "Countdown", {0, 170}, {780, 80}, "", 50, kInk));
  hint_ = &Fitted(Label(c, "Hint", {0, 262}, {780, 96}, "", 38, kMuted));
  skip_ = &WideButton(c, "SkipAd", "ui/button-wide-grey", {0, 405}, {360, 130}, [this] {
    if (stand_in_) stand_in_->Skip();
  }, skip_label_);
  close_ = &WideButton(c, "CloseAd", "ui/button-wide-green", {0, 405}, {360, 130}, [this] {
    if (stand_in_) stand_in_->Close();
  }, close_label_);
  screen_ = &screen.gameObject();
  // Sets words and visibility straight away, so the empty labels do not wait for the first
  // LateUpdate.
  Refresh();
}

void AdOverlay::LateUpdate() { Refresh(); }

void AdOverlay::Refresh() {
  GameObject* screen = screen_.Get();
  GameObject* banner = banner_.Get();
  if (!stand_in_ || !screen || !banner) return;
  const AdStandInScreen& s = stand_in_->screen();
  // The stored value is the revision plus one. As it starts at 0, the first pass writes the words
  // even when the revision is 0 (0 against 1).
  if (words_revision_ != stand_in_->textsRevision() + 1) {
    words_revision_ = stand_in_->textsRevision() + 1;
    RefreshWords();
    shown_phase_ = 0xFF;  // the countdown and the hint are re-worded too
  }
  if (banner->activeSelf() != s.bannerShown) banner->SetActive(s.bannerShown);
  const bool showing = s.showing != AdFormat::None;
  if (screen->activeSelf() != showing) screen->SetActive(showing);
  if (!showing) {
    // Forgets what was shown, so the next ad writes its texts even if it starts in the phase and
    // second at which the last one stopped.
    shown_seconds_ = -1;
    shown_phase_ = 0xFF;
    return;
  }
  if (GameObject* b = skip_.Get(); b && b->activeSelf() != s.canSkip()) b->SetActive(s.canSkip());
  if (GameObject* b = close_.Get(); b && b->activeSelf() != s.canClose()) b->SetActive(s.canClose());
  // A duration of 0 shows a full bar instead of dividing by zero; 5 of 20 seconds fills 0.25.
  if (ui::Image* p = progress_.Get()) p->SetFillAmount(s.duration > 0 ? s.elapsed / s.duration : 1);

  // The texts change once a second at most; nothing is built otherwise.
  const bool rewarded = s.showing == AdFormat::RewardedVideo;
  // Gives 0 to 3: 2 for a rewarded video plus 1 once ended. 0xFF therefore matches no real phase
  // and forces a rewrite.
  const std::uint8_t phase = static_cast<std::uint8_t>((rewarded ? 2 : 0) + (s.ended ? 1 : 0));
  // Rounded up, so 4.2 seconds left reads as 5, and 0 appears only when no time is left.
  const int seconds = static_cast<int>(std::ceil(s.secondsLeft()));
  // Once the ad has ended the countdown shows no number, so the seconds no longer matter.
  if (phase == shown_phase_ && (s.ended || seconds == shown_seconds_)) return;
  shown_phase_ = phase;
  shown_seconds_ = seconds;
  ui::Text* countdown = countdown_.Get();
  ui::Text* hint = hint_.Get();
  if (!countdown || !hint) return;
  const AdTexts& words = stand_in_->texts();
  if (s.ended) {
    countdown->SetText(words.thanks);
  } else {
    const std::string& format = rewarded ? words.videoEndsIn : words.adEndsIn;
    const std::size_t at = format.find("{0}");
    // Without a placeholder the position is npos, and this copies the whole format. Otherwise it
    // copies the part before it, and the digits and the rest follow: "Ends in {0} s" with 7 gives
    // "Ends in 7 s".
    line_.assign(format, 0, at);
    if (at != std::string::npos) {
      char digits[16];
      std::snprintf(digits, sizeof digits, "%d", seconds);
      line_ += digits;
      // Steps over the three characters of the placeholder.
      line_.append(format, at + 3);
    }
    countdown->SetText(line_);
  }
  if (!rewarded) {
    // A plain ad has an empty hint while it runs; only a rewarded video has something to say
    // before the end.
    hint->SetText(s.ended ? std::string_view(words.closeToReturn) : std::string_view());
    hint->SetColor(kMuted);
  } else if (s.ended) {
    hint->SetText(words.rewardEarned);
    hint->SetColor(kGood);
  } else {
    hint->SetText(words.watchToEnd);
    hint->SetColor(kMuted);
  }
}

void AdOverlay::RefreshWords() {
  const AdTexts& words = stand_in_->texts();
  // Holds the labels whose words depend on the revision alone. The countdown and the hint also
  // depend on the phase, so Refresh rewrites them itself after this call. A label whose handle no
  // longer resolves is passed over.
  const std::pair<Handle<ui::Text>*, const std::string*> labels[] = {
      {&title_, &words.title},          {&sponsor_, &words.sponsor},        {&banner_tag_, &words.bannerTag},
      {&banner_line_, &words.bannerLine}, {&skip_label_, &words.skip}, {&close_label_, &words.close}};
  for (const auto& [label, text] : labels)
    if (ui::Text* t = label->Get()) t->SetText(*text);
}

}  // namespace engine::platform
