#include "scene/TableScene.h"

#include <string>
#include <vector>

#include "analysis/DealScreening.h"
#include "analysis/LossAnalysis.h"
#include "art/GameArt.h"
#include "cards/CardName.h"
#include "cards/Selectable.h"
#include "cards/UpdateSprite.h"
#include "moves/UserInput.h"
#include "mouse/UserInput1.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "results/GameFileKeeper.h"
#include "results/GameFileReader.h"
#include "scene/AdvertsScene.h"
#include "scene/ConsentScene.h"
#include "scene/ControlsScene.h"
#include "scene/KeyboardScene.h"
#include "scene/ResultsScene.h"
#include "scene/ScreenLayout.h"
#include "scene/ShellScene.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Picture;
using platform::Scene;
using platform::Vector3;

// Under the longest column and over the advert banner's strip.
constexpr Vector3 kWinnableLabelPlace{0, -5.55F, 0};

// A waste card keeps the template's row; one that names no pile leaves every pile open to it.
constexpr int kTemplateRow = -1;

void AddSprite(GameObject& object, const std::string& picture, platform::Size size) {
  auto& sprite = object.AddComponent<platform::SpriteRenderer>();
  sprite.sprite = Picture{picture};
  sprite.size = size;
}

void AddCollider(GameObject& object, platform::Size size) { object.AddComponent<platform::BoxCollider>().size = size; }

GameObject& BuildTableBackground(Scene& scene) {
  GameObject& table = scene.CreateObject("Table", {0, 0, layout::kTableDepth});
  table.SetTag("Table");
  AddCollider(table, layout::kVisibleWorld);
  return table;
}

const GameObject& BuildCardTemplate(Scene& scene) {
  GameObject& card = scene.CreateTemplate("Card");
  card.SetTag("Card");
  card.AddComponent<Selectable>().row = kTemplateRow;
  auto& view = card.AddComponent<UpdateSprite>();
  view.cardBack = Picture{"card/back"};
  view.cardFace = view.cardBack;
  AddSprite(card, "card/back", layout::kCardSize);
  AddCollider(card, layout::kCardSize);
  return card;
}

GameObject& BuildPileAnchor(Scene& scene, const std::string& name, const std::string& tag, Vector3 position,
                            const std::string& outline, int row, bool isFoundation) {
  GameObject& anchor = scene.CreateObject(name, position);
  anchor.SetTag(tag);
  auto& record = anchor.AddComponent<Selectable>();
  record.row = row;
  record.top = isFoundation;
  AddSprite(anchor, outline, layout::kCardSize);
  AddCollider(anchor, layout::kCardSize);
  return anchor;
}

void BuildStock(Scene& scene, Solitaire& table) {
  const Vector3 place{layout::ColumnX(0), layout::kTopRowY, layout::kAnchorDepth};
  GameObject& button = scene.CreateObject("StockButton", place);
  button.SetTag("Deck");
  AddSprite(button, "outline/stock", layout::kCardSize);
  AddCollider(button, layout::kCardSize);

  GameObject& image = scene.CreateObject("DeckImage", {place.x, place.y, place.z - 0.01F}, &button);
  AddSprite(image, "stock", layout::kCardSize);
  table.deckImage = image.id();

  table.deckButton = scene.CreateObject("DeckButton", place).id();
  table.discardPilePos = scene.CreateObject("DiscardPilePos", place).id();
  // A place out of sight below the table, for card objects that are not on it.
  table.cardhost = scene.CreateObject("CardHost", {0, -layout::kVisibleWorld.height, layout::kAnchorDepth}).id();
}

void BuildPiles(Scene& scene, Solitaire& table) {
  for (int foundation = 0; foundation < 4; ++foundation) {
    const Vector3 place{layout::ColumnX(foundation + 3), layout::kTopRowY, layout::kAnchorDepth};
    table.topPos.push_back(BuildPileAnchor(scene, "Foundation" + std::to_string(foundation), "Top", place,
                                           "outline/foundation", foundation, true)
                               .id());
  }
  for (int column = 0; column < 7; ++column) {
    const Vector3 place{layout::ColumnX(column), layout::kColumnsY, layout::kAnchorDepth};
    table.bottomPos.push_back(
        BuildPileAnchor(scene, "Column" + std::to_string(column), "Bottom", place, "outline/column", column, false)
            .id());
  }
}

void FillCardFaces(Solitaire& table) {
  for (const std::string& name : GenerateDeck()) {
    table.cardFaces.push_back(Picture{art::CardPictureName(name)});
  }
}

// The label that a screened deal shows, hidden until a game is dealt from one.
GameObject& BuildWinnableLabel(Scene& scene) {
  GameObject& label = scene.CreateObject("winnableLabel", kWinnableLabelPlace);
  AddText(label, "", 0.5F, {9, 0.8F}, kLightText);
  label.SetActive(false);
  return label;
}

GameObject& BuildGame(Scene& scene) {
  GameObject& game = scene.CreateObject("SolitaireGame");
  game.AddComponent<platform::AudioSource>();
  auto& table = game.AddComponent<Solitaire>();
  table.shuffle = platform::AudioClip{"shuffle"};
  table.cardTemplate = &BuildCardTemplate(scene);
  FillCardFaces(table);
  BuildStock(scene, table);
  BuildPiles(scene, table);
  game.AddComponent<DealScreening>().label = BuildWinnableLabel(scene).id();
  return game;
}

UserInput& AddTouchHandler(GameObject& game) {
  auto& handler = game.AddComponent<UserInput>();
  handler.card1 = platform::AudioClip{"card1"};
  handler.cardStack = platform::AudioClip{"cardStack"};
  handler.undo = platform::AudioClip{"undo"};
  return handler;
}

// Everything made so far is the game that the consent panel keeps hidden until the consent:
// it goes under one object, `main`.
GameObject& GatherUnderMain(Scene& scene) {
  std::vector<GameObject*> roots;
  for (const auto& object : scene.objects()) {
    if (object->parent() == nullptr) {
      roots.push_back(object.get());
    }
  }
  GameObject& main = scene.CreateObject("main");
  for (GameObject* root : roots) {
    root->SetParent(&main);
  }
  return main;
}

}  // namespace

void BuildTableScene(Scene& scene) { BuildTableSceneWith(scene, RunSettings{}); }

void BuildTableSceneWith(Scene& scene, const RunSettings& settings) {
  scene.engine().camera().SetView(layout::kCameraCentre, layout::kVisibleWorld);
  // Made first, so that the game's own file is read before any other component is made.
  GameObject& fileReader = scene.CreateObject("GameFileReader");
  fileReader.AddComponent<GameFileReader>();
  BuildTableBackground(scene);
  GameObject& game = BuildGame(scene);
  game.GetComponent<Solitaire>()->fixedDealOrder = settings.deck;
  UserInput* touchHandler = nullptr;
  if (settings.handler == InputHandler::Mouse) {
    game.AddComponent<UserInput1>();
  } else {
    touchHandler = &AddTouchHandler(game);
    game.AddComponent<LossAnalysis>();
    BuildKeyboardPlay(scene, game);
  }
  // Widgets are drawn in the order they are made: the panels come last, so that they cover the
  // bars' controls.
  BuildControls(scene, touchHandler);
  BuildAdverts(scene, touchHandler);
  BuildResults(scene);
  BuildShell(scene);
  // Made last of the game, so that it starts after the table, the touch handler and the clock.
  scene.CreateObject("GameFile").AddComponent<GameFileKeeper>().reader = fileReader.id();
  BuildConsent(scene, GatherUnderMain(scene).id());
  // Made last, so that it finds every control and panel it fits to the screen.
  scene.CreateObject("ScreenLayout").AddComponent<ScreenLayout>();
}

}  // namespace klondike
