/*
 * Turns two authored files into one BonusLayout: the four reward dialogs come from the first, the
 * balloon's picture, place and size from the screen layout. Each dialog is read together with the
 * names of the parts the game will look up in it.
 */
#include "game/rewards/BonusLayout.h"

#include "engine/core/AssetPath.h"
#include "game/content/Content.h"
#include "game/content/ContentFile.h"
#include "game/content/LayoutFields.h"

// Joins the name and the row number as they are: "icon" and 2 give "icon2". The layout file must
// use the same names, counted from 0.
std::string BoostRowPart(std::string_view part, int row) { return std::string(part) + std::to_string(row); }

BonusLayout LoadBonusLayout(const std::filesystem::path& file, const std::filesystem::path& screenLayout, int jumpRows,
                            const std::function<bool(const std::string&)>& pictureExists) {
  const ContentFile f(file, "content/" + file.filename().string());
  const ContentRow root = f.root();
  BonusLayout l;
  l.sort_order = root.Int("sort_order", 0, 899);
  l.bonus = ReadBoostDialog(root.Object("bonus"), pictureExists,
                            {{"icon_reward", "icon_currency_ui"}, {"label_value_get", "description_watch_ads", "text_watch_ads"}, {},
                             {"InteractWatchAdsForReward"}});
  l.diamond_shop = ReadBoostDialog(root.Object("diamond_shop"), pictureExists,
                                   {{"_ImagePack", "_TransformSale"}, {"_TextSalePercents", "_TextValue", "_TextPrices", "_TextNextTimeViewFree"},
                                    {}, {"DoBuy"}});
  l.exchange = ReadBoostDialog(root.Object("exchange"), pictureExists,
                               {{}, {"_TextRate", "_IPValueExchange", "_TextPrice", "MinusSign", "PlusSign", "_LabelMin", "_LabelMax", "_LabelExchange"},
                                {}, {"Minus", "Plus", "Min", "Max", "Exchange"}});
  BoostsLayoutNeeds rows{{}, {"label_description"}, {}, {}};
  // Each offer adds one picture, three texts and one button to the needs. With two rows the
  // buttons are InteractBuy0 and InteractBuy1; with none only label_description is left.
  for (int i = 0; i < jumpRows; ++i) {
    rows.pictures.push_back(BoostRowPart("icon", i));
    rows.texts.push_back(BoostRowPart("description_jump_time_", i));
    rows.texts.push_back(BoostRowPart("description_value_coins_", i));
    rows.texts.push_back(BoostRowPart("label_price_buy_", i));
    rows.buttons.push_back(BoostRowPart("InteractBuy", i));
  }
  l.boost_shop = ReadBoostDialog(root.Object("boost_shop"), pictureExists, rows);

  const ContentFile screen(screenLayout, "content/" + screenLayout.filename().string());
  const ContentRow balloon = screen.root().Object("bonus_balloon");
  std::string picture = balloon.String("image");
  // The extension is dropped because pictures are looked up by bare name, and GameBonusLayout's
  // check adds it back: "ui/a.svg" becomes "ui/a". A name that is nothing but the extension is
  // left alone.
  if (picture.size() > 4 && picture.ends_with(".svg")) picture.resize(picture.size() - 4);
  // Without a pictureExists function the name is taken unchecked.
  if (pictureExists && !pictureExists(picture)) balloon.Fail("image", "no picture named '" + picture + "'");
  l.balloon_picture = picture;
  l.balloon_centre = LayoutFields::Point(balloon, "centre_world", -100, 100);
  // The size is authored in screen pixels but the balloon lives in the world: 200 px at 100 px per
  // unit gives 2 units. The lower bound of 1 keeps the divisor away from zero.
  const double pxPerUnit = screen.root().Number("px_per_world_unit", 1, 10000);
  l.balloon_size = LayoutFields::Extent(balloon, "size_px") * static_cast<float>(1.0 / pxPerUnit);
  return l;
}

BonusLayout GameBonusLayout(int jumpRows) {
  return LoadBonusLayout(Content::Dir() / "bonus-layout.json", Content::Dir() / "layout.json", jumpRows,
                         [](const std::string& name) { return engine::AssetPath::Exists("svg/" + name + ".svg"); });
}
