/*
 * Draws the art review sheet through the running engine and saves it as one PNG. RunGallery lists
 * the pictures, loads the accessory tables, has the layout computed, then starts the engine with a
 * single scene that BuildSheet fills. Layout items become labels, sprites and posed cats, and a
 * last component, GallerySheet, photographs them page by page in its first LateUpdate and quits
 * with the exit code. Listing and content errors end the run before the engine starts. Positions
 * stay in sheet pixels until World converts them.
 */
#include "game/app/dev/Gallery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <SDL.h>

#include "engine/core/AssetPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/render/SvgInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/BoneAttachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiFrame.h"
#include "game/app/figures/CatFigures.h"
#include "game/board/CatAccessories.h"
#include "game/content/ContentFile.h"
#include "game/content/GameContent.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kPageHeight = engine::RenderContext::kReferenceHeight;  // reference pixels per page
constexpr engine::Color kInk = engine::Color::Hex(0x5b3a29);
constexpr engine::Color kPaper = engine::Color::Hex(0xebe6dd);

// Sheet reference pixels (y down from the top-left) to world units (y up, the sheet's top edge
// centred on the origin).
Vec3 World(Vec2 sheet) {
  const float k = engine::RenderContext::kPixelsPerUnit;
  return {(sheet.x - GalleryLayout::kWidth / 2) / k, -sheet.y / k, 0};
}

// A figure with what it wears, kept so that each page can draw it again.
struct Dressed {
  // Handles are looked up again at each use, and Capture skips one that resolves to nothing.
  engine::Handle<engine::SkeletonAnimation> figure;
  std::vector<engine::Handle<engine::BoneAttachment>> worn;
};

// Draws the sheet page by page (one reference canvas each), reads every page back and writes
// them as one PNG, then ends the run. Everything is posed before the first frame, so the first
// LateUpdate does all of it.
class GallerySheet : public engine::Component {
 public:
  // The height is in reference pixels; Capture multiplies it by kGalleryScale for the PNG.
  GallerySheet(std::filesystem::path out, float height) : out_(std::move(out)), height_(height) {}

  engine::Handle<engine::Camera> camera;
  std::vector<Dressed> figures;

  void LateUpdate() override {
    if (done_) return;
    // Set before the capture, so a further LateUpdate does nothing, whether the capture worked or
    // failed.
    done_ = true;
    std::string error;
    const int code = Capture(error) ? 0 : 1;
    if (code != 0) engine::Log::Error("gallery: " + error);
    engine::Engine::Instance().Quit(code);
  }

 private:
  // Moves the camera down the sheet one page at a time, draws, reads the frame back and copies it
  // into a single tall surface. The first failure stops it with `error` filled, and the PNG is
  // written after the last page, so a failed page leaves no new file.
  bool Capture(std::string& error) {
    engine::Camera* cam = camera.Get();
    if (!cam) {
      error = "no camera";
      return false;
    }
    engine::Renderer& renderer = engine::Renderer::Instance();
    // Rounded up so that a part page is still drawn: a sheet of 2.3 pages takes 3.
    const int pages = static_cast<int>(std::ceil(height_ / kPageHeight));
    const int width = static_cast<int>(GalleryLayout::kWidth) * kGalleryScale;
    const int height = static_cast<int>(std::ceil(height_)) * kGalleryScale;
    engine::SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
    if (!sheet) {
      error = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) + " sheet: " + SDL_GetError();
      return false;
    }
    for (int page = 0; page < pages; ++page) {
      // The camera looks at the middle of the page, so page 0 is centred half a page down and page
      // 1 one and a half.
      cam->transform().SetLocalPosition(World({GalleryLayout::kWidth / 2, kPageHeight * (static_cast<float>(page) + 0.5f)}));
      renderer.BeginFrame();
      for (const Dressed& d : figures) {
        if (engine::SkeletonAnimation* f = d.figure.Get()) f->Draw();
        for (const auto& w : d.worn)
          if (engine::BoneAttachment* a = w.Get()) a->Draw();
      }
      engine::ui::Draw();
      renderer.Render(cam);
      engine::SurfacePtr shot = renderer.CaptureFrame(error);
      if (!shot) return false;
      // The sheet was sized from the layout before a frame existed. A narrower or wider frame
      // would leave a blank strip or lose its right side, so it is refused here.
      if (shot->w != width) {
        error = "the window is " + std::to_string(shot->w) + " pixels wide, not " + std::to_string(width);
        return false;
      }
      // The last page usually hangs over the sheet's bottom edge. SDL clips the copy there and
      // writes the clipped size back into this rectangle, so it is made afresh for each page.
      SDL_Rect to{0, page * shot->h, shot->w, shot->h};
      if (SDL_BlitSurface(shot.get(), nullptr, sheet.get(), &to) != 0) {
        error = std::string("cannot copy a page: ") + SDL_GetError();
        return false;
      }
    }
    if (!engine::SavePng(*sheet, out_, error)) return false;
    std::printf("gallery: wrote %s (%d x %d pixels, %d pages)\n", out_.string().c_str(), width, height, pages);
    std::fflush(stdout);
    return true;
  }

  std::filesystem::path out_;
  float height_;
  bool done_ = false;
};

void Label(engine::Scene& scene, const GalleryItem& item) {
  GameObject& go = scene.CreateObject(item.name);
  go.transform().SetLocalPosition(World(item.at));
  auto& text = go.AddComponent<engine::ui::TextMesh>();
  // Headings and labels differ in size alone; the rest of the set-up is shared.
  text.fontSize = item.kind == GalleryItem::Kind::Heading ? GalleryLayout::kHeadingSize : GalleryLayout::kLabelSize;
  text.color = kInk;
  text.sortingLayer = 10;
  text.SetText(item.name);
}

// A plate the size of a picture's box, behind it.
void Backdrop(engine::Scene& scene, const GalleryItem& item, const engine::Sprite& sprite) {
  // Large enough that filtering at its border (against the atlas padding) stays under a pixel.
  static const engine::Sprite* white = [] {
    // Made once, on the first backdrop, then shared by later ones, which tint it with their own
    // colour.
    engine::SurfacePtr plate(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(plate.get(), nullptr, SDL_MapRGBA(plate->format, 255, 255, 255, 255));
    return engine::Sprites::FromSurface("gallery/white", plate.get(), {1, 1});
  }();
  GameObject& go = scene.CreateObject("backdrop");
  go.transform().SetLocalPosition(World(item.at));
  const float k = engine::RenderContext::kPixelsPerUnit;
  // The plate counts as one reference pixel across, so its scale is the picture's shown size in
  // pixels. A picture 2 units wide at scale 0.5 gives a scale of k, which is one unit.
  go.transform().SetLocalScale({sprite.size.x * k * item.scale, sprite.size.y * k * item.scale, 1});
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.sprite = white;
  r.color = engine::Color::Hex(item.backdrop);
  // One step below its own picture, so that it stays behind whatever order the item has.
  r.sortingOrder = item.order - 1;
}

void Picture(engine::Scene& scene, const GalleryItem& item) {
  // Zero stands for no backdrop, so plain black cannot be asked for.
  if (item.backdrop != 0) Backdrop(scene, item, *engine::Sprites::Get(item.name));
  GameObject& go = scene.CreateObject(item.name);
  go.transform().SetLocalPosition(World(item.at));
  go.transform().SetLocalRotation(item.rotation);
  go.transform().SetLocalScale({item.scale, item.scale, 1});
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  // Shrunk pictures get texels for the size they are shown at, not a shrunken full-size raster.
  r.sprite = item.scale < 1 ? engine::Sprites::GetScaled(item.name, item.scale) : engine::Sprites::Get(item.name);
  r.sortingOrder = item.order;
}

// Makes one cat, frozen at a single moment, and returns handles to it and to what it wears.
// `swings` carries the moments already worked out from one call to the next.
Dressed Figure(engine::Scene& scene, const GalleryItem& item, std::map<std::string, float>& swings) {
  const auto skin = CatsEnums::CatsKey.begin();
  const auto found = std::find(skin, CatsEnums::CatsKey.end(), item.name);
  // A skin's place in CatsKey is its id. A name that is not in the table falls back to id 0 for
  // the data.
  const std::shared_ptr<const engine::SkeletonData> data =
      CatFigures::For(static_cast<CatsEnums::CatsId>(found == CatsEnums::CatsKey.end() ? 0 : found - skin));
  GameObject& go = scene.CreateObject(item.name);
  go.transform().SetLocalPosition(World(item.at));
  // Skeleton coordinates count in pixels, unlike a sprite's size, hence the division: at an item
  // scale of 0.55 one skeleton unit covers 0.55 reference pixels.
  const float scale = item.scale / engine::RenderContext::kPixelsPerUnit;
  go.transform().SetLocalScale({scale, scale, 1});
  auto& figure = go.AddComponent<engine::SkeletonAnimation>(data);
  figure.SetPictureScale(item.scale);
  figure.SetSkin(item.name);
  figure.SetAnimation(0, item.animation, true);
  float time = item.time;
  // A negative time asks for the widest head swing. The search poses the skeleton 60 times, so its
  // answer is kept by animation name, and the first figure to ask settles the moment for later
  // skins too.
  if (time < 0) {
    auto it = swings.find(item.animation);
    if (it == swings.end()) it = swings.emplace(item.animation, WidestHeadSwing(*data, item.animation)).first;
    time = it->second;
  }
  // Moves the animation on from its start to the chosen moment; the line after it then holds the
  // figure there.
  figure.Advance(time);
  figure.SetTimeScale(0);  // the sheet shows this one moment
  Dressed dressed{&figure, {}};
  if (item.hat.empty() && item.glasses.empty()) return dressed;
  // Dressed the way the board dresses its cats.
  CatAccessories worn(go, figure);
  worn.SetGlasses(item.glasses);
  worn.SetHat(item.hat);
  // The helper is a local, so these two handles are what Capture draws from. A cat with just a hat
  // or just glasses takes this path too.
  dressed.worn = {worn.glasses(), worn.hat()};
  return dressed;
}

// Fills the scene in an order that matters: pictures are preloaded before a sprite is asked for,
// and the driver is added after the figures it holds.
void BuildSheet(engine::Scene& scene, const GalleryInput& input, const GalleryLayout& layout,
                const std::filesystem::path& out) {
  std::vector<std::string> names;
  for (const GalleryPicture& p : input.pictures) names.push_back(p.name);
  std::string error;
  engine::Sprites::Preload(names, error);  // side by side; each failure is logged and shows as the checker
  GameObject& cam = scene.CreateObject("Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = kPaper;
  std::vector<Dressed> figures;
  // Lives for the whole build, so the sections that show the same animation share one search.
  std::map<std::string, float> swings;
  for (const GalleryItem& item : layout.items) {
    switch (item.kind) {
      case GalleryItem::Kind::Heading:
      case GalleryItem::Kind::Label: Label(scene, item); break;
      case GalleryItem::Kind::Picture: Picture(scene, item); break;
      case GalleryItem::Kind::Figure: figures.push_back(Figure(scene, item, swings)); break;
    }
  }
  // Last, so that its LateUpdate follows every figure's.
  GameObject& driver = scene.CreateObject("GallerySheet");
  auto& sheet = driver.AddComponent<GallerySheet>(out, layout.height);
  sheet.camera = &camera;
  sheet.figures = std::move(figures);
}

// Reads the bytes as they are, without line-end translation. `text` is left alone when the file
// cannot be opened, and an empty file counts as read, with empty text.
bool ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// The place of a name's folder in the review order: "track/..." gives 1, and a folder outside the
// table gives 8, after the rest.
int FolderRank(const std::string& name) {
  static constexpr std::array<std::string_view, 8> kOrder = {"board/", "track/", "ui/", "rewards/", "flags/", "icon/", "fx/", "accessories/"};
  // The slash is part of each prefix, so a folder called "icons/" would not pass for "icon/".
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    if (name.starts_with(kOrder[i])) return static_cast<int>(i);
  return static_cast<int>(kOrder.size());
}

// Accessory pictures by id, from the catalogue's tables.
std::vector<std::string> ById(const ItemsData& table) {
  // Sorts a copy, leaving the catalogue's own order as it was. The layout picks accessories by
  // their place in the result, which equals the id only while ids run from 0 without gaps.
  std::vector<ItemsData::ItemIcon> icons = table.ItemIcons;
  std::sort(icons.begin(), icons.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::vector<std::string> names;
  for (const auto& i : icons) names.push_back(i.item_icon);
  return names;
}

}  // namespace

// Faulty files are gathered in `error`, one per line, and left out of the list, so one run reports
// them together instead of stopping at the first.
GalleryInput ListGalleryPictures(std::string& error) {
  GalleryInput input;
  const std::filesystem::path root = engine::AssetPath::Resolve("svg");
  std::error_code ec;
  // Uses the error-code forms, which do not throw. A folder that cannot be read ends the walk, and
  // the text after the loop reports it.
  for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
    // The path below svg/ without its extension, with forward slashes on every platform:
    // svg/board/cell-tile.svg becomes "board/cell-tile".
    std::string name = it->path().lexically_relative(root).replace_extension().generic_string();
    std::string text, why;
    std::optional<engine::SvgInfo> info;
    if (!ReadText(it->path(), text) || !(info = engine::ReadSvgInfo(text, why))) {
      // `why` is still empty when the file could not even be opened, since the SVG reader was not
      // reached.
      error += (error.empty() ? "" : "\n") + it->path().string() + ": " + (why.empty() ? "cannot be read" : why);
      continue;
    }
    input.pictures.push_back({std::move(name), info->size});
  }
  if (ec) error += (error.empty() ? "" : "\n") + root.string() + ": " + ec.message();
  // A directory walk has no set order, so sorting is what keeps the sheet the same from run to
  // run.
  std::sort(input.pictures.begin(), input.pictures.end(), [](const GalleryPicture& a, const GalleryPicture& b) {
    const int ra = FolderRank(a.name), rb = FolderRank(b.name);
    return ra != rb ? ra < rb : a.name < b.name;
  });
  return input;
}

// Poses the skeleton at 60 even steps and returns the time with the highest score against the rest
// pose. It also gives 0 when there is no head bone or the animation has no length.
float WidestHeadSwing(const engine::SkeletonData& data, std::string_view animation) {
  const engine::AnimationData* a = data.Animation(animation);
  const int head = data.FindBone("head");
  if (!a || head < 0 || a->duration <= 0) return 0;
  engine::SkeletonPose pose;
  engine::InitPose(pose, data);
  // Copied, not referenced, because the loop poses this same skeleton again and overwrites the
  // matrix.
  const engine::Affine2 rest = pose.world[static_cast<std::size_t>(head)];
  const float restAngle = std::atan2(rest.b, rest.a);
  float best = 0, bestScore = -1;
  constexpr int kSteps = 60;
  for (int i = 0; i < kSteps; ++i) {
    // A 1.2 second animation is tried every 0.02 seconds, from 0 to 1.18. The end itself is left
    // out; in a loop it meets the start.
    const float t = a->duration * static_cast<float>(i) / kSteps;
    // Starts each sample from the setup pose, so that what the animation does not set is not left
    // over from the sample before.
    engine::SetToSetupPose(pose, data);
    engine::ApplyAnimation(pose, data, *a, t, 1);
    engine::UpdateWorldTransforms(pose, data);
    // The angle difference is folded to at most half a turn, so headings 350 degrees apart count
    // as 10.
    const engine::Affine2& m = pose.world[static_cast<std::size_t>(head)];
    // A degree of turn counts like a pixel of travel: both move a hat by about that much.
    const float turn = std::abs(std::remainder(std::atan2(m.b, m.a) - restAngle, 2 * engine::kPi)) * engine::kRadToDeg;
    // A head turned by 12 degrees and moved by (3, 4) scores 12 + 5 = 17.
    const float score = turn + std::hypot(m.tx - rest.tx, m.ty - rest.ty);
    // A tie keeps the earlier time. The start value of -1 lets the first sample in even when the
    // head does not move.
    if (score > bestScore) {
      bestScore = score;
      best = t;
    }
  }
  return best;
}

// Works on a copy of the options, so the caller's stay as they were. The return value is 1 for bad
// input, otherwise whatever the engine's run returns, which carries the code given to Quit.
int RunGallery(const engine::LaunchOptions& options) {
  std::string error;
  GalleryInput input = ListGalleryPictures(error);
  if (!error.empty()) {
    engine::Log::Error("gallery: " + error);
    return 1;
  }
  try {
    const GameContent content = LoadGameContent(engine::AssetPath::Resolve("content"));
    input.hats = ById(content.hats);
    input.glasses = ById(content.glasses);
  } catch (const ContentError& e) {
    engine::Log::Error(std::string("content error: ") + e.what());
    return 1;
  }
  const GalleryLayout layout = LayOutGallery(input);

  // One page at a time through a window the size of the reference canvas at the sheet's scale.
  engine::LaunchOptions run = options;
  run.headless = true;
  // Filtered the way a phone's GPU draws it (the software renderer samples turned parts without
  // filtering); --set gallery.renderer=software keeps to the software renderer.
  run.gpuWhenHeadless = std::find(options.extra.begin(), options.extra.end(), "gallery.renderer=software") == options.extra.end();
  run.width = static_cast<int>(engine::RenderContext::kReferenceWidth) * kGalleryScale;
  run.height = static_cast<int>(engine::RenderContext::kReferenceHeight) * kGalleryScale;
  run.script.clear();
  run.fixedDt = 0.0f;
  const std::filesystem::path out = options.gallery;
  // The nested callbacks refer to `input`, `layout` and `out` on this stack frame, so the scene
  // has to be built before this call returns.
  return engine::Engine::Instance().Run(run, [&](std::string& bootError) {
    // Far more names than a game screen shows: keep them all rendered between pages.
    engine::ui::TextCache::Instance().SetLimits(4096, std::size_t{256} << 20);
    engine::SceneManager::Instance().Register("Gallery", [&] {
      engine::SceneDefinition d;
      d.build = [&](engine::Scene& s) { BuildSheet(s, input, layout, out); };
      return d;
    });
    // An exception from building the scene is turned into a boot error here, so it reaches the
    // engine as a plain failure with a text.
    try {
      if (engine::SceneManager::Instance().LoadSceneImmediate("Gallery")) return true;
      bootError = "gallery: the sheet could not be built";
    } catch (const std::exception& e) {
      bootError = std::string("content error: ") + e.what();
    }
    return false;
  });
}
