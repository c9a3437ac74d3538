/*
 * Draws small scenes with SDL's software renderer into a surface in memory and checks the pixels,
 * so no window is needed. A test fills the fixture's scene; Render then sizes the camera, turns
 * the scene into a DrawList, hands it to a SceneRenderer and leaves the frame in the fixture's
 * surface. Pictures come from PaintSolid, whose plain colours tell the test what ended up on top.
 * Two tests go round Render because they need one SceneRenderer to live through many frames: one
 * counts the kept textures, the other compares partial redraws with whole ones.
 */
#include "platform/sdl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widgets.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/sdl/QuietFrontEnd.h"

namespace platform::sdl {
namespace {

// Alpha is left out, so two pixels that differ only in alpha compare equal.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print colours in failed
// expectations, so it must stay in the namespace of Rgb.
void PrintTo(Rgb colour, std::ostream* stream) {
  *stream << "rgb(" << colour.red << ", " << colour.green << ", " << colour.blue << ")";
}

constexpr Rgb kTableGreen{0, 128, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSlate{38, 77, 201};

// Every picture is a solid colour, so that a pixel tells which picture covers it.
SDL_Surface* PaintFramed(int widthPixels, int heightPixels);

// The picture maker handed to every SceneRenderer here. An unknown name gives null, which stands
// for a picture that cannot be painted. "framed" goes to PaintFramed, which calls back with "red",
// so the two functions recurse one step at most.
SDL_Surface* PaintSolid(const std::string& name, int widthPixels, int heightPixels) {
  if (name == "framed") {
    return PaintFramed(widthPixels, heightPixels);
  }
  static const std::map<std::string, Rgb> kColours{
      {"table", kTableGreen}, {"red", kRed}, {"blue", kBlue}, {"white", kWhite}, {"slate", kSlate}};
  const auto found = kColours.find(name);
  if (found == kColours.end()) {
    return nullptr;
  }
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha whatever the machine's byte
  // order, which PixelAt relies on.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
  const Rgb colour = found->second;
  SDL_FillRect(surface, nullptr,
               SDL_MapRGBA(surface->format, static_cast<Uint8>(colour.red), static_cast<Uint8>(colour.green),
                           static_cast<Uint8>(colour.blue), 255));
  return surface;
}

// A red picture inside a clear frame three pixels wide, with a clear notch in its top edge: the
// solid middle is copied as it is, and the frame and the notch must still show what lies under.
SDL_Surface* PaintFramed(int widthPixels, int heightPixels) {
  SDL_Surface* surface = PaintSolid("red", widthPixels, heightPixels);
  // Four edge strips, then the notch, two by two pixels just under the top strip. The strips
  // overlap in the corners, which does no harm as they are all filled alike.
  const SDL_Rect frame[] = {{0, 0, widthPixels, 3},
                            {0, heightPixels - 3, widthPixels, 3},
                            {0, 0, 3, heightPixels},
                            {widthPixels - 3, 0, 3, heightPixels},
                            {widthPixels / 2, 3, 2, 2}};
  for (const SDL_Rect& clear : frame) {
    // SDL_FillRect overwrites without blending, so an alpha of 0 really clears the opaque red
    // painted before.
    SDL_FillRect(surface, &clear, SDL_MapRGBA(surface->format, 255, 0, 0, 0));
  }
  return surface;
}

// A 10 by 10 world unit view on a 100 by 100 pixel screen: ten pixels a unit, the world
// origin at pixel (50, 50), y up.
class SceneRendererTest : public ::testing::Test {
 protected:
  // The camera stands at z = -10, so of two sprites the one with the smaller z is nearer.
  SceneRendererTest() {
    engine_.LoadScene();
    engine_.camera().SetView({0, 0, -10}, {10, 10});
  }

  // The picture's name also names the object. The scene owns the object; the returned reference is
  // for changing it further.
  GameObject& AddSprite(const std::string& picture, Vector3 position, Size size, GameObject* parent = nullptr) {
    GameObject& object = scene().CreateObject(picture, position, parent);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = {picture};
    sprite.size = size;
    return object;
  }

  // `prepare` is given the scene renderer before it draws.
  void Render(int widthPixels = 100, int heightPixels = 100,
              const std::function<void(SceneRenderer&)>& prepare = {}) {
    // The size has to be set before DrawList::Of reads the camera, as it decides how many pixels a
    // world unit takes.
    engine_.camera().SetScreenSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32));
    const RendererPointer renderer(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // A new SceneRenderer for each call, so no texture or earlier frame carries over from one
    // Render to the next.
    SceneRenderer sceneRenderer(renderer.get(), PaintSolid);
    if (prepare) {
      prepare(sceneRenderer);
    }
    sceneRenderer.Draw(DrawList::Of(scene(), engine_.camera()));
    // Reading the pixels makes SDL run its queued drawing first, so the surface holds the whole
    // frame even though nothing is presented.
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface_->pixels, surface_->pitch);
  }

  // Rows are `pitch` bytes apart and a pixel takes four bytes: with a pitch of 400, pixel (30, 50)
  // starts at byte 50 * 400 + 30 * 4 = 20120. The point must lie on the surface, and Render must
  // have run.
  [[nodiscard]] Rgb PixelAt(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* pixel = row + x * 4;
    return {pixel[0], pixel[1], pixel[2]};
  }

  // The right and bottom edges are exclusive: {0, 92, 100, 8} covers columns 0 to 99 and rows 92
  // to 99. The area must lie wholly on the surface.
  [[nodiscard]] int CountPixelsUnlike(Rgb colour, SDL_Rect area) const {
    int count = 0;
    for (int y = area.y; y < area.y + area.h; ++y) {
      for (int x = area.x; x < area.x + area.w; ++x) {
        count += PixelAt(x, y) == colour ? 0 : 1;
      }
    }
    return count;
  }

  [[nodiscard]] int CountPixelsLike(Rgb colour, SDL_Rect area) const {
    return area.w * area.h - CountPixelsUnlike(colour, area);
  }

  [[nodiscard]] Scene& scene() { return engine_.scene(); }

  // Declared before the engine, which is built with a reference to it and must be destroyed first.
  testing::QuietFrontEnd frontEnd_;
  Engine engine_{frontEnd_, [](Scene&) {}};

 private:
  // Kept as a member because the pixels are looked at after Render has returned and its renderer
  // is gone.
  SurfacePointer surface_;
};

// A square view on a screen twice as wide as it is high leaves margins at the sides, and the
// pixels looked at lie there.
TEST_F(SceneRendererTest, TableCoversTheWholeScreenIncludingTheMargins) {
  Render(200, 100);
  EXPECT_EQ(PixelAt(0, 0), kTableGreen);
  EXPECT_EQ(PixelAt(10, 50), kTableGreen);
  EXPECT_EQ(PixelAt(199, 99), kTableGreen);
}

// The table painted ahead is blue while PaintSolid's own is green, so the colour tells which of
// the two was drawn.
TEST_F(SceneRendererTest, TablePaintedAheadIsTheOneDrawn) {
  Render(100, 100, [](SceneRenderer& sceneRenderer) {
    sceneRenderer.TakeTableAhead(SceneRenderer::PaintTableAhead(100, 100, [] { return PaintSolid("blue", 100, 100); }));
  });
  EXPECT_EQ(PixelAt(0, 0), kBlue);
  EXPECT_EQ(PixelAt(99, 99), kBlue);
}

// A table painted ahead at a size the screen no longer has is not drawn stretched.
TEST_F(SceneRendererTest, TablePaintedAheadAtAnotherSizeIsPaintedAgain) {
  Render(100, 100, [](SceneRenderer& sceneRenderer) {
    sceneRenderer.TakeTableAhead(SceneRenderer::PaintTableAhead(80, 120, [] { return PaintSolid("blue", 80, 120); }));
  });
  // Green is the table PaintSolid makes on demand, so the blue one of 80 by 120 was passed over.
  EXPECT_EQ(PixelAt(50, 50), kTableGreen);
}

// A window that fails to open never takes the table painted for it: its painting still ends.
TEST(TablePaintedAhead, NeverTakenHoldsNothingUp) {
  // There is no expectation: the test passes if the untaken table can be destroyed at the end of
  // the scope without hanging or crashing.
  const PictureAhead table = SceneRenderer::PaintTableAhead(100, 100, [] { return PaintSolid("blue", 100, 100); });
}

// Four units are 40 pixels, so the picture covers pixels 30 to 69 both ways. Its clear frame is 30
// to 32 and 67 to 69, and the notch lies at columns 50 and 51, rows 33 and 34.
TEST_F(SceneRendererTest, PictureWithClearEdgesShowsTheTableThroughThem) {
  AddSprite("framed", {0, 0, 0}, {4, 4});
  Render();
  EXPECT_EQ(PixelAt(31, 50), kTableGreen) << "the left edge";
  EXPECT_EQ(PixelAt(68, 50), kTableGreen) << "the right edge";
  EXPECT_EQ(PixelAt(50, 31), kTableGreen) << "the top edge";
  EXPECT_EQ(PixelAt(50, 68), kTableGreen) << "the bottom edge";
  EXPECT_EQ(PixelAt(50, 34), kTableGreen) << "the notch";
  EXPECT_EQ(PixelAt(34, 34), kRed);
  EXPECT_EQ(PixelAt(50, 50), kRed);
  EXPECT_EQ(PixelAt(65, 65), kRed);
}

TEST_F(SceneRendererTest, NearerSpriteWinsWhereSpritesOverlap) {
  // The nearer one is made first, so that only the depth can put it in front.
  AddSprite("blue", {1, 0, 1}, {4, 4});
  AddSprite("red", {-1, 0, 2}, {4, 4});
  Render();
  // Red covers columns 20 to 59 and blue 40 to 79, so these four points are red alone, the
  // overlap, blue alone and bare table.
  EXPECT_EQ(PixelAt(30, 50), kRed);
  EXPECT_EQ(PixelAt(50, 50), kBlue);
  EXPECT_EQ(PixelAt(70, 50), kBlue);
  EXPECT_EQ(PixelAt(90, 50), kTableGreen);
}

// With nothing to choose between the depths, the order in which the objects were made decides.
TEST_F(SceneRendererTest, LaterSpriteWinsAtEqualDepth) {
  AddSprite("red", {0, 0, 1}, {4, 4});
  AddSprite("blue", {0, 0, 1}, {4, 4});
  Render();
  EXPECT_EQ(PixelAt(50, 50), kBlue);
}

// The centre (2, 1) is pixel (70, 40), as y points up. Two by four units then cover columns 60 to
// 79 and rows 20 to 59; the points lie one or two pixels inside the edges and two or more outside.
TEST_F(SceneRendererTest, SpriteCoversItsSizeTimesPixelsPerUnitCentredOnItsObject) {
  AddSprite("red", {2, 1, 0}, {2, 4});
  Render();
  EXPECT_EQ(PixelAt(61, 21), kRed);
  EXPECT_EQ(PixelAt(78, 58), kRed);
  EXPECT_EQ(PixelAt(58, 40), kTableGreen);
  EXPECT_EQ(PixelAt(82, 40), kTableGreen);
  EXPECT_EQ(PixelAt(70, 18), kTableGreen);
  EXPECT_EQ(PixelAt(70, 62), kTableGreen);
}

// Doubled, the sprite is four units wide and starts at column 30. Without the parent's scale it
// would start at column 40, and pixel 32 would show the table.
TEST_F(SceneRendererTest, ParentScaleEnlargesTheSprite) {
  GameObject& parent = scene().CreateObject("parent", {0, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  AddSprite("red", {0, 0, 0}, {2, 2}, &parent);
  Render();
  EXPECT_EQ(PixelAt(32, 50), kRed);
  EXPECT_EQ(PixelAt(28, 50), kTableGreen);
}

// A selected red card looked black: its cyan tint multiplied the red away. A sprite's tint now
// marks it: its picture keeps its colours under a light wash, inside an outline in the tint.
TEST_F(SceneRendererTest, TintedSpriteKeepsItsColoursUnderAMarkInTheTint) {
  GameObject& object = AddSprite("red", {0, 0, 0}, {4, 6});
  object.GetComponent<SpriteRenderer>()->color = Color::Cyan();
  Render();
  // The bounds leave room for the strength of the wash. Green and blue must be equal because cyan
  // holds both in full and red holds neither.
  const Rgb middle = PixelAt(50, 50);
  EXPECT_GT(middle.red, 150) << "the red shows through the wash";
  EXPECT_GT(middle.red, middle.green + 80);
  EXPECT_GT(middle.green, 15) << "the wash is the tint's";
  EXPECT_EQ(middle.green, middle.blue);
  // The sprite starts at column 30, so column 31 lies in the outline and column 28, checked last,
  // shows that the mark does not spread outside the picture.
  const Rgb edge = PixelAt(31, 50);
  EXPECT_LT(edge.red, 60) << "the outline is the tint's";
  EXPECT_GT(edge.green, 200);
  EXPECT_GT(edge.blue, 200);
  EXPECT_EQ(PixelAt(28, 50), kTableGreen);
}

TEST_F(SceneRendererTest, WhiteTintDrawsThePictureAsItIs) {
  GameObject& object = AddSprite("red", {0, 0, 0}, {4, 6});
  object.GetComponent<SpriteRenderer>()->color = Color::White();
  Render();
  EXPECT_EQ(PixelAt(50, 50), kRed);
  // The same pixel holds the outline when the tint is cyan; here it must be plain red, so white
  // adds no mark.
  EXPECT_EQ(PixelAt(31, 50), kRed);
}

TEST_F(SceneRendererTest, HalfTransparentTintBlendsWithTheTable) {
  GameObject& object = AddSprite("white", {0, 0, 0}, {2, 2});
  object.GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5F};
  Render();
  const Rgb blended = PixelAt(50, 50);
  // Half white over the table's green gives 255 / 2 = 127.5 for red and (255 + 128) / 2 = 191.5
  // for green; the tolerance of 2 takes up rounding.
  EXPECT_NEAR(blended.red, 128, 2);
  EXPECT_NEAR(blended.green, 191, 2);
}

// Each way of being hidden has its own place, so the failing pixel names the cause: inactive at
// (20, 50), under an inactive parent at (50, 50), destroyed at (80, 50), disabled sprite at (50,
// 20).
TEST_F(SceneRendererTest, HiddenOrDestroyedObjectsAndDisabledSpritesDrawNothing) {
  AddSprite("red", {-3, 0, 0}, {2, 2}).SetActive(false);
  GameObject& hiddenParent = scene().CreateObject("hidden parent", {0, 0, 0});
  hiddenParent.SetActive(false);
  AddSprite("red", {0, 0, 0}, {2, 2}, &hiddenParent);
  scene().Destroy(AddSprite("red", {3, 0, 0}, {2, 2}));
  AddSprite("red", {0, 3, 0}, {2, 2}).GetComponent<SpriteRenderer>()->enabled = false;
  Render();
  EXPECT_EQ(PixelAt(20, 50), kTableGreen);
  EXPECT_EQ(PixelAt(50, 50), kTableGreen);
  EXPECT_EQ(PixelAt(80, 50), kTableGreen);
  EXPECT_EQ(PixelAt(50, 20), kTableGreen);
}

// PaintSolid returns null for this name; the renderer must pass over the sprite and still draw the
// rest of the frame.
TEST_F(SceneRendererTest, PictureThatCannotBePaintedDrawsNothing) {
  AddSprite("no such picture", {0, 0, 0}, {2, 2});
  Render();
  EXPECT_EQ(PixelAt(50, 50), kTableGreen);
}

// The panel is put farther from the camera (z = 5) than the sprite (z = -5), so depth alone would
// hide it. The sprite is larger, from column 20 to 79 against 30 to 69, and so still shows at
// column 24.
TEST_F(SceneRendererTest, WidgetsAreDrawnAboveEverySprite) {
  GameObject& panel = scene().CreateObject("panel", {0, 0, 5});
  auto& image = panel.AddComponent<Image>();
  image.color = {0, 0, 1, 1};
  image.size = {4, 4};
  AddSprite("red", {0, 0, -5}, {6, 6});
  Render();
  EXPECT_EQ(PixelAt(50, 50), kBlue);
  EXPECT_EQ(PixelAt(24, 50), kRed);
}

// Stepping the window one pixel at a time painted every picture again at each size and kept
// them all: 600 sizes took a gigabyte that stayed after going back. What a new size no longer
// shows is dropped once it has been drawn.
TEST_F(SceneRendererTest, ResizingStepByStepKeepsOnlyOneFramesTextures) {
  AddSprite("red", {-2, 0, 1}, {2, 3});
  AddSprite("blue", {2, 0, 0}, {2, 3}).GetComponent<SpriteRenderer>()->color = Color::Cyan();
  auto& text = scene().CreateObject("label", {0, -3, 0}).AddComponent<Text>();
  text.text = "Hello";
  text.size = {8, 2};
  text.font.Edit()->size = 1.5F;
  constexpr int kLargest = 400;
  // One surface of the largest size serves every step, as the same SceneRenderer has to see all
  // the sizes; only the camera's screen size changes.
  const SurfacePointer surface(SDL_CreateRGBSurfaceWithFormat(0, kLargest, kLargest, 32, SDL_PIXELFORMAT_RGBA32));
  const RendererPointer renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SceneRenderer sceneRenderer(renderer.get(), PaintSolid);
  const auto drawAt = [&](int side) {
    engine_.camera().SetScreenSize(static_cast<float>(side), static_cast<float>(side));
    sceneRenderer.Draw(DrawList::Of(scene(), engine_.camera()));
  };
  drawAt(100);
  const std::size_t oneFrame = sceneRenderer.keptTextureCount();
  // Guards the bound below: were something missing from the first frame, the count to compare with
  // would not stand for the whole scene.
  ASSERT_GE(oneFrame, 5U) << "the table, two sprites, a mark and a text";
  for (int side = 101; side <= kLargest; ++side) {
    drawAt(side);
    ASSERT_LE(sceneRenderer.keptTextureCount(), oneFrame) << side;
  }
  drawAt(100);
  EXPECT_EQ(sceneRenderer.keptTextureCount(), oneFrame);
}

TEST_F(SceneRendererTest, ImageWithAPictureShowsThePictureTinted) {
  auto& image = scene().CreateObject("image", {0, 0, 0}).AddComponent<Image>();
  image.sprite = {"white"};
  image.color = {1, 0, 0, 1};
  image.size = {2, 2};
  Render();
  // White times red is red: an image's colour multiplies its picture, whereas a sprite's tint
  // marks it.
  EXPECT_EQ(PixelAt(50, 50), kRed);
}

// A picture in a colour is each channel times the colour's, divided by 255 and rounded down, as
// SDL's colour modulation makes it.
TEST_F(SceneRendererTest, ImageInAColourIsThePictureModulatedByIt) {
  auto& image = scene().CreateObject("image", {0, 0, 0}).AddComponent<Image>();
  image.sprite = {"slate"};
  image.color = {0.8F, 0.4F, 0.2F, 1};
  image.size = {2, 2};
  Render();
  // The colour is (204, 102, 51) in bytes, so the result is (30, 30, 40). Green tells rounding
  // down from rounding to nearest, as 77 * 102 / 255 is 30.8.
  EXPECT_EQ(PixelAt(50, 50), (Rgb{38 * 204 / 255, 77 * 102 / 255, 201 * 51 / 255}));
}

// Pictures and texts are made in the colour they are drawn in: one picture or text in two colours
// in the same frame is two textures, each in its colour.
TEST_F(SceneRendererTest, OnePictureInTwoColoursShowsBoth) {
  // Both images name the same picture, so a texture kept under the name alone would show one
  // colour in both places.
  for (const auto& [x, colour] : {std::pair{-2.0F, Color{1, 0, 0, 1}}, std::pair{2.0F, Color{0, 0, 1, 1}}}) {
    auto& image = scene().CreateObject("image", {x, 0, 0}).AddComponent<Image>();
    image.sprite = {"white"};
    image.color = colour;
    image.size = {2, 2};
  }
  Render();
  EXPECT_EQ(PixelAt(30, 50), kRed);
  EXPECT_EQ(PixelAt(70, 50), kBlue);
}

TEST_F(SceneRendererTest, OneTextInTwoColoursShowsBoth) {
  for (const auto& [y, colour] : {std::pair{2.0F, Color{1, 0, 0, 1}}, std::pair{-2.0F, Color{0, 0, 1, 1}}}) {
    auto& text = scene().CreateObject("label", {0, y, 0}).AddComponent<Text>();
    text.text = "MMMM";
    text.color = colour;
    text.size = {8, 2};
    text.font.Edit()->size = 1.5F;
  }
  Render();
  const SDL_Rect upper{10, 20, 80, 20};
  const SDL_Rect lower{10, 60, 80, 20};
  // Only pixels wholly covered by a letter have the exact colour; smoothed edges mix with the
  // table and count as neither. The zero counts show that no letter took the other text's colour.
  EXPECT_GT(CountPixelsLike(kRed, upper), 5);
  EXPECT_EQ(CountPixelsLike(kBlue, upper), 0);
  EXPECT_GT(CountPixelsLike(kBlue, lower), 5);
  EXPECT_EQ(CountPixelsLike(kRed, lower), 0);
}

// A renderer of its own into a surface of its own, drawing frame after frame.
class SurfaceDrawing {
 public:
  explicit SurfaceDrawing(int side)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        sceneRenderer_(renderer_.get(), PaintSolid) {}

  // Presenting runs the queued drawing into the surface, so Pixels can read it directly. The
  // surface keeps its contents between frames, which a redraw of changes builds on.
  void Draw(const DrawList& list, SceneRenderer::Redraw redraw) {
    sceneRenderer_.Draw(list, redraw);
    SDL_RenderPresent(renderer_.get());
  }
  // Returns a copy of all the bytes, alpha included, so the comparison is stricter than one of Rgb
  // values.
  [[nodiscard]] std::vector<Uint8> Pixels() const {
    const auto* bytes = static_cast<const Uint8*>(surface_->pixels);
    return {bytes, bytes + static_cast<std::ptrdiff_t>(surface_->pitch) * surface_->h};
  }

 private:
  // Each member is built from the one before it, so the order matters; destruction runs the other
  // way.
  SurfacePointer surface_;
  RendererPointer renderer_;
  SceneRenderer sceneRenderer_;
};

// Drawing only what changed since the last frame must leave the very pixels a whole redraw makes:
// a sprite that moves, goes behind another, changes colour, is hidden and comes back, a panel
// that fades, and a text that changes.
TEST_F(SceneRendererTest, FramesDrawnByTheirChangesMatchFramesDrawnWhole) {
  constexpr int kSide = 100;
  engine_.camera().SetScreenSize(kSide, kSide);
  GameObject& moving = AddSprite("framed", {-3, 0, 1}, {2, 3});
  GameObject& still = AddSprite("blue", {1, 1, 2}, {3, 3});
  auto& panel = scene().CreateObject("panel", {0, -3, 0}).AddComponent<Image>();
  panel.size = {6, 2};
  auto& label = scene().CreateObject("label", {0, 4, 0}).AddComponent<Text>();
  label.text = "0:01";
  label.size = {4, 1.5F};
  label.font.Edit()->size = 1.2F;
  // The changes add up: each runs on the scene the earlier ones left. The third takes the moving
  // sprite from z = 1 to z = 3, behind the still one at z = 2.
  const std::vector<std::function<void()>> changes{
      [&] { moving.SetPosition({-2, 0.5F, 1}); },
      [&] { moving.SetPosition({0, 1, 1}); },
      [&] { moving.SetPosition({1, 1, 3}); },
      [&] { moving.GetComponent<SpriteRenderer>()->color = Color::Cyan(); },
      [&] { still.SetActive(false); },
      [&] { still.SetActive(true); },
      [&] { panel.color.Edit()->a = 0.5F; },
      [&] { label.text = "0:02"; },
      [&] { moving.SetPosition({3.5F, -4, 1}); },
  };
  SurfaceDrawing byChanges(kSide);
  // The first frame is drawn whole, as there is no earlier one for the changes to build on.
  byChanges.Draw(DrawList::Of(scene(), engine_.camera()), SceneRenderer::Redraw::Whole);
  for (std::size_t step = 0; step < changes.size(); ++step) {
    changes[step]();
    // Both drawings get the same list, so a difference can only come from the way of redrawing.
    const DrawList list = DrawList::Of(scene(), engine_.camera());
    byChanges.Draw(list, SceneRenderer::Redraw::Changes);
    // Made anew at each step and so free of any history, while `byChanges` lives through all steps
    // and carries along whatever it leaves behind.
    SurfaceDrawing whole(kSide);
    whole.Draw(list, SceneRenderer::Redraw::Whole);
    EXPECT_EQ(byChanges.Pixels(), whole.Pixels()) << "after change " << step;
  }
}

TEST_F(SceneRendererTest, TextIsDrawnInItsColourWithinItsRectangle) {
  auto& text = scene().CreateObject("label", {0, -3, 0}).AddComponent<Text>();
  text.text = "Hello";
  text.color = Color::Black();
  text.size = {8, 2};
  text.font.Edit()->size = 1.5F;
  Render();
  // The text's rectangle is centred on row 80 and covers rows 70 to 89. The areas that must stay
  // bare keep two rows clear of it on either side.
  const SDL_Rect label{10, 70, 80, 20};
  EXPECT_GT(CountPixelsUnlike(kTableGreen, label), 20);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 0, 100, 68}), 0);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 92, 100, 8}), 0);
}

TEST_F(SceneRendererTest, LongTextShrinksToFitItsRectangle) {
  auto& text = scene().CreateObject("label", {0, 0, 0}).AddComponent<Text>();
  text.text = "A sentence far too long for its little box at this size";
  text.color = Color::Black();
  text.size = {6, 2};
  text.font.Edit()->size = 1.5F;
  Render();
  // The rectangle covers columns 20 to 79 and rows 40 to 59. The four areas around it leave one
  // pixel of slack on each side.
  EXPECT_GT(CountPixelsUnlike(kTableGreen, {20, 40, 60, 20}), 20);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 0, 19, 100}), 0);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {81, 0, 19, 100}), 0);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 0, 100, 39}), 0);
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 61, 100, 39}), 0);
}

TEST_F(SceneRendererTest, TransparentTextDrawsNothing) {
  auto& text = scene().CreateObject("label", {0, 0, 0}).AddComponent<Text>();
  text.text = "Hello";
  text.color = {0, 0, 0, 0};
  text.size = {8, 2};
  Render();
  // The whole screen is searched, so no trace of the text may show anywhere.
  EXPECT_EQ(CountPixelsUnlike(kTableGreen, {0, 0, 100, 100}), 0);
}

TEST_F(SceneRendererTest, TickedCheckBoxShowsMoreInkThanAnEmptyOne) {
  GameObject& ticked = scene().CreateObject("ticked", {-2.5F, 0, 0});
  ticked.AddComponent<Button>().size = {4, 4};
  ticked.AddComponent<Toggle>().isOn = true;
  GameObject& empty = scene().CreateObject("empty", {2.5F, 0, 0});
  empty.AddComponent<Button>().size = {4, 4};
  empty.AddComponent<Toggle>();
  Render();
  // The boxes cover columns 5 to 44 and 55 to 94; each area starts three pixels inside its box to
  // leave out the edge. Ink is whatever is not pure white, so the empty box may have some too, and
  // the tick must add more than 50 pixels.
  const int tickedInk = CountPixelsUnlike(kWhite, {8, 33, 34, 34});
  const int emptyInk = CountPixelsUnlike(kWhite, {58, 33, 34, 34});
  EXPECT_GT(tickedInk, emptyInk + 50);
}

}  // namespace
}  // namespace platform::sdl
