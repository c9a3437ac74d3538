/*
 * Reads the running game and describes it as one JSON object. DumpState makes the object and hands
 * it to helpers that each add their own keys, taking values from the scene's components, the
 * engine and the game's static settings. Order matters in one place: DumpPanels assigns the whole
 * "shown" object and DumpAdverts then corrects its "advert" entry. A component that isn't in the
 * scene leaves its keys out or null, so a dump can be taken without a table. DumpStateWithScreen
 * adds screen positions to the same object, and WriteStateDump saves the plain one to a file.
 */
#include "app/StateDump.h"

#include <fstream>
#include <string>

#include "analysis/DealScreening.h"
#include "analysis/LossAnalysis.h"
#include "cards/Selectable.h"
#include "help/AdvertSettings.h"
#include "help/PlumoAds.h"
#include "moves/KeyboardFocus.h"
#include "moves/UserInput.h"
#include "mouse/UserInput1.h"
#include "platform/Engine.h"
#include "platform/RecentList.h"
#include "platform/SpriteRenderer.h"
#include "platform/Widgets.h"
#include "results/GameFile.h"
#include "results/ScoreKeeper.h"
#include "shell/PrivacyPolicyAgreement.h"
#include "shell/UIButtons.h"
#include "table/Solitaire.h"

namespace klondike {
namespace {

using nlohmann::json;

// A record without a suit gives null rather than an empty string.
json SuitOf(const Selectable& record) { return record.suit.has_value() ? json(*record.suit) : json(nullptr); }

json PositionOf(const platform::GameObject& object) {
  const platform::Vector3 at = object.position();
  return {{"name", object.name()}, {"x", at.x}, {"y", at.y}, {"z", at.z}};
}

json TintName(platform::Color color) {
  if (color == platform::Color::White()) {
    return "white";
  }
  if (color == platform::Color::Cyan()) {
    return "cyan";
  }
  // None of these is a name and value pair, so the braces make an array of four numbers, not an
  // object.
  return {color.r, color.g, color.b, color.a};
}

// The fields from Selectable and the tint are missing when the card lacks that component. "parent"
// is there in either case, null for a card at the root.
json CardOf(const platform::GameObject& card) {
  json entry = PositionOf(card);
  if (const auto* record = card.GetComponent<Selectable>(); record != nullptr) {
    entry["faceUp"] = record->faceUp;
    entry["top"] = record->top;
    entry["inDeckPile"] = record->inDeckPile;
    entry["row"] = record->row;
  }
  entry["parent"] = card.parent() != nullptr ? json(card.parent()->name()) : json(nullptr);
  if (const auto* sprite = card.GetComponent<platform::SpriteRenderer>(); sprite != nullptr) {
    entry["tint"] = TintName(sprite->color);
  }
  return entry;
}

void DumpTable(const platform::Scene& scene, const Solitaire& table, json& state) {
  state["deck"] = table.deck;
  state["discardPile"] = table.discardPile;
  state["tripsOnDisplay"] = table.tripsOnDisplay;
  state["deckTrips"] = table.deckTrips;
  state["deckLocation"] = table.deckLocation;
  state["trips"] = table.tripCount();
  state["bottoms"] = json::array();
  // The table holds pointers to its piles; the cards themselves are copied into the dump, so later
  // moves don't change it.
  for (const Pile* column : table.bottoms) {
    state["bottoms"].push_back(*column);
  }
  state["tops"] = json::array();
  for (const Pile* foundation : table.tops) {
    state["tops"].push_back(*foundation);
  }
  state["topAnchors"] = json::array();
  for (int foundation = 0; foundation < static_cast<int>(table.topPos.size()); ++foundation) {
    // A missing anchor is skipped without a placeholder, so an entry's index equals the foundation
    // number only while the anchors before it exist.
    if (const platform::GameObject* anchor = table.TopAnchor(foundation); anchor != nullptr) {
      json entry = PositionOf(*anchor);
      const auto* record = anchor->GetComponent<Selectable>();
      entry["suit"] = SuitOf(*record);
      entry["value"] = record->value;
      state["topAnchors"].push_back(entry);
    }
  }
  state["bottomAnchors"] = json::array();
  for (int column = 0; column < static_cast<int>(table.bottomPos.size()); ++column) {
    if (const platform::GameObject* anchor = table.BottomAnchor(column); anchor != nullptr) {
      state["bottomAnchors"].push_back(PositionOf(*anchor));
    }
  }
  if (const platform::GameObject* stock = scene.Find(table.deckButton); stock != nullptr) {
    state["deckButton"] = PositionOf(*stock);
  }
  if (const platform::GameObject* button = scene.FindWithTag("Deck"); button != nullptr) {
    state["stockButton"] = PositionOf(*button);
  }
  const platform::GameObject* image = scene.Find(table.deckImage);
  // A missing image counts as not shown, so this key is present either way.
  state["deckImageShown"] = image != nullptr && image->activeInHierarchy();
}

// Either handler stands for an empty selection by its own object.
void DumpSelection(const platform::GameObject* selection, const platform::GameObject& handler, json& state) {
  const bool isCard = selection != nullptr && selection != &handler;
  state["selection"] = isCard ? json(selection->name()) : json(nullptr);
}

void DumpMoves(const UserInput& handler, json& state) {
  // The number of recorded moves, not the moves themselves.
  state["history"] = handler.moves.size();
  state["hint"] = handler.hint;
  state["autoComplete"] = handler.autoComplete;
  state["autoCompleteHasStarted"] = handler.autoCompleteHasStarted;
}

// The mouse handler keeps no history and takes no part in the helps or auto-complete.
void DumpMouseHandler(const UserInput1& handler, json& state) {
  DumpSelection(handler.Selection(), handler.gameObject(), state);
  // These are the keys DumpMoves writes for the touch handler, so a reader finds them with either
  // handler.
  state["history"] = 0;
  state["hint"] = false;
  state["autoComplete"] = false;
  state["autoCompleteHasStarted"] = false;
}

// Reads hidden objects too. An empty result can mean no such object, no Text component or an empty
// text; the caller can't tell these apart.
std::string TextOf(const platform::Scene& scene, std::string_view name) {
  const platform::GameObject* object = scene.FindEvenIfHidden(name);
  const auto* text = object != nullptr ? object->GetComponent<platform::Text>() : nullptr;
  return text != nullptr ? text->text.value() : std::string{};
}

void DumpPanels(const platform::Scene& scene, json& state) {
  json shown = json::object();
  for (const char* panel : {"main", "autoCompleteButton", "winPanel", "menuPanel", "scorePanel", "policyPanel",
                            "rateAppPanel", "lossPanel", "agreementPanel", "doubleTap", "playACard", "advert",
                            "abandonPanel", "resetStatisticsPanel"}) {
    if (const platform::GameObject* object = scene.FindEvenIfHidden(panel); object != nullptr) {
      // The hierarchy is asked, so a panel that is switched on under a hidden parent is reported
      // false. A panel that isn't in the scene gets no entry at all.
      shown[panel] = object->activeInHierarchy();
    }
  }
  state["shown"] = shown;
  const platform::GameObject* finish = scene.FindEvenIfHidden("finishButton");
  const auto* button = finish != nullptr ? finish->GetComponent<platform::Button>() : nullptr;
  // No finish button, or an object without a Button, reads as not interactable.
  state["finishInteractable"] = button != nullptr && button->interactable;
}

void DumpResults(const platform::Scene& scene, json& state) {
  json texts = {{"clock", TextOf(scene, "clock")}, {"winTime", TextOf(scene, "winTime")}};
  texts["scoreRows"] = json::array();
  // Rows are counted by name up to the first gap: with scoreRow0 to scoreRow4 in the scene, the
  // loop stops at scoreRow5 and lists five texts. Hidden rows count, so the list doesn't depend on
  // the score panel being open.
  for (int row = 0; scene.FindEvenIfHidden("scoreRow" + std::to_string(row)) != nullptr; ++row) {
    texts["scoreRows"].push_back(TextOf(scene, "scorePlace" + std::to_string(row)) + " " +
                                 TextOf(scene, "scoreRow" + std::to_string(row)));
  }
  state["texts"] = texts;
  if (const auto* keeper = scene.FindComponent<ScoreKeeper>(); keeper != nullptr) {
    state["bestTimes"] = keeper->time;
    state["gameInProgress"] = keeper->IsGameInProgress();
  }
  // Statistics are static, so they are written even when there is no ScoreKeeper.
  state["statistics"] = GameFile::statistics.ToJson();
}

// The controller may be hidden behind the consent panel, with the table.
const PlumoAds* FindAdvertController(const platform::Scene& scene) {
  for (const auto& object : scene.objects()) {
    // An object marked for destruction is passed over, so a controller on its way out isn't
    // reported in place of a live one.
    if (const auto* ads = object->IsMarkedForDestruction() ? nullptr : object->GetComponent<PlumoAds>(); ads != nullptr) {
      return ads;
    }
  }
  return nullptr;
}

// Must run after DumpPanels, which would overwrite the "advert" entry set here. What the advert
// service reports as showing replaces what the scene object says; without a service, "ads" is null
// and no advert counts as shown.
void DumpAdverts(const platform::Engine& engine, json& state) {
  const PlumoAds* controller = FindAdvertController(engine.scene());
  state["rewardType"] = controller != nullptr ? json(controller->rewardType) : json(nullptr);
  platform::Adverts* service = engine.adverts();
  if (service == nullptr) {
    state["ads"] = nullptr;
    state["shown"]["advert"] = false;
    return;
  }
  const platform::AdvertReport report = service->Report();
  json ready = json::object();
  for (const char* placement :
       {adverts::kBannerPlacement, adverts::kInterstitialPlacement, adverts::kRewardedVideoPlacement}) {
    ready[placement] = service->IsReady(placement);
  }
  state["ads"] = {{"initialised", report.initialised},
                  {"gameId", report.gameId},
                  {"testMode", report.testMode},
                  {"ready", ready},
                  {"showing", report.showing.has_value() ? json(*report.showing) : json(nullptr)},
                  {"banner", report.bannerShown},
                  {"shown", report.shown},
                  {"shownDropped", report.shownDropped}};
  state["shown"]["advert"] = report.showing.has_value();
}

// The kept entries under `key`, and how many older ones were dropped under `key` + "Dropped".
void DumpRecent(const platform::RecentList& list, const std::string& key, json& state) {
  state[key] = list.entries();
  state[key + "Dropped"] = list.dropped();
}

json LossVerdictName(LossVerdict verdict) {
  switch (verdict) {
    case LossVerdict::Searching:
      return "searching";
    case LossVerdict::StillWinnable:
      return "stillWinnable";
    case LossVerdict::NeverWinnable:
      return "neverWinnable";
    case LossVerdict::LosingMove:
      return "losingMove";
    case LossVerdict::Undecided:
      return "undecided";
  }
  // Reached just for a value outside the enumerators above. With no default case, compilers can
  // warn when a new verdict has no name here.
  return nullptr;
}

// The screening of deals for the winnable-deals setting, and the search for the losing move.
void DumpAnalysis(const platform::Scene& scene, json& state) {
  state["winnableDealsOnly"] = GameFile::settings.winnableDealsOnly;
  // Every key starts with a value, so "winnable" has the same shape whether or not the scene has a
  // DealScreening.
  json winnable{{"label", nullptr}, {"dealtMoveCount", nullptr}, {"readyAhead", DealScreening::ready.has_value()},
                {"screening", false}, {"waitingToDeal", false}};
  // TextOf would also return a hidden label's text, so visibility is checked first and a hidden
  // label stays null.
  if (const platform::GameObject* label = scene.FindEvenIfHidden("winnableLabel");
      label != nullptr && label->activeInHierarchy()) {
    winnable["label"] = TextOf(scene, "winnableLabel");
  }
  if (const auto* screening = scene.FindComponent<DealScreening>(); screening != nullptr) {
    winnable["screening"] = screening->IsScreening();
    winnable["waitingToDeal"] = screening->IsWaitingToDeal();
    // The move count stays null until the screening has a dealt result to report.
    if (screening->dealt().has_value()) {
      winnable["dealtMoveCount"] = screening->dealt()->moveCount;
    }
  }
  state["winnable"] = winnable;
  // Stays null both without a LossAnalysis and while it has no report yet.
  json loss = nullptr;
  if (const auto* analysis = scene.FindComponent<LossAnalysis>(); analysis != nullptr && analysis->report().has_value()) {
    const LossReport& report = *analysis->report();
    loss = {{"verdict", LossVerdictName(report.verdict)}, {"message", LossMessage(report)}};
    // The move and its number are written for this verdict alone; with the others the keys are
    // absent.
    if (report.verdict == LossVerdict::LosingMove) {
      loss["moveNumber"] = report.moveNumber;
      loss["move"] = report.move;
    }
  }
  state["loss"] = loss;
}

json ScreenPointOf(const platform::Camera& camera, platform::Vector3 world) {
  const platform::ScreenPoint point = camera.WorldToScreenPoint(world);
  return json::array({point.x, point.y});
}

// Subtracting the projected origin leaves the step without the screen's offset. If the origin
// falls on (400, 300) and the step's end on (450, 300), the result is [50, 0]. The sign is kept,
// so it also shows which way an axis runs on the screen.
json ScreenStepOf(const platform::Camera& camera, platform::Vector3 step) {
  const platform::ScreenPoint origin = camera.WorldToScreenPoint({0, 0, 0});
  const platform::ScreenPoint moved = camera.WorldToScreenPoint(step);
  return json::array({moved.x - origin.x, moved.y - origin.y});
}

// The centre of each control a tap reaches there now: shown, and the frontmost button there.
json ReachableControls(const platform::Engine& engine) {
  json controls = json::object();
  for (platform::Button* button : engine.scene().FindComponents<platform::Button>()) {
    const platform::GameObject& object = button->gameObject();
    // A button without a control name has no key to be listed under; hidden and doomed ones can't
    // be used.
    if (button->control.empty() || object.IsMarkedForDestruction() || !object.activeInHierarchy()) {
      continue;
    }
    const platform::ScreenPoint centre = engine.camera().WorldToScreenPoint(object.position());
    // Asking the engine what lies at the centre drops a button that another one covers there, for
    // example under an open panel.
    if (engine.ButtonAt(centre) == button) {
      // Keyed by control name, so if two reachable buttons share one, the later in the list
      // replaces the earlier.
      controls[button->control] = json::array({centre.x, centre.y});
    }
  }
  return controls;
}

}  // namespace

json DumpState(const platform::Engine& engine) {
  const platform::Scene& scene = engine.scene();
  json state;
  state["frame"] = engine.clock().frame();
  state["time"] = engine.clock().time();
  state["tripSplitter"] = Solitaire::tripSplitter;
  state["volume"] = Solitaire::volume;
  state["music"] = GameFile::settings.music;
  state["firstTime"] = ScoreKeeper::firstTime;
  state["consent"] = PrivacyPolicyAgreement::agreeTermsPressed;
  state["UItoggled"] = UIButtons::UItoggled;
  if (const auto* table = scene.FindComponent<Solitaire>(); table != nullptr) {
    DumpTable(scene, *table, state);
  }
  // The touch handler is looked for first, so with both in the scene it alone is reported. With
  // neither, "inputHandler", "selection" and the history and auto-complete keys are missing.
  if (const auto* handler = scene.FindComponent<UserInput>(); handler != nullptr) {
    state["inputHandler"] = "touch";
    DumpSelection(handler->Selection(), handler->gameObject(), state);
    DumpMoves(*handler, state);
  } else if (const auto* mouse = scene.FindComponent<UserInput1>(); mouse != nullptr) {
    state["inputHandler"] = "mouse";
    DumpMouseHandler(*mouse, state);
  }
  const auto* focus = scene.FindComponent<KeyboardFocus>();
  // No KeyboardFocus and nothing focused both end up as null.
  const std::optional<std::string> focused = focus != nullptr ? focus->FocusedName() : std::nullopt;
  state["focus"] = focused.has_value() ? json(*focused) : json(nullptr);
  // Comes before DumpAdverts because it sets the whole "shown" object.
  DumpPanels(scene, state);
  DumpResults(scene, state);
  DumpAdverts(engine, state);
  DumpAnalysis(scene, state);
  // Set up front so that a scene without cards gives an empty array instead of no key.
  state["cards"] = json::array();
  for (const platform::GameObject* card : scene.FindAllWithTag("Card")) {
    state["cards"].push_back(CardOf(*card));
  }
  DumpRecent(engine.playedClips(), "sounds", state);
  DumpRecent(engine.openedUrls(), "urls", state);
  DumpRecent(engine.log().lines(), "log", state);
  return state;
}

// Where the projection is linear, a driver can place any world point from these values: with
// origin [400, 300], unitX [50, 0] and unitY [0, -50], the world point (2, 1) is at [500, 250].
// The values hold for the current camera and window size, so they must be read again after either
// changes.
json DumpStateWithScreen(const platform::Engine& engine) {
  json state = DumpState(engine);
  const platform::Camera& camera = engine.camera();
  state["screen"] = {{"width", camera.screenWidth()},
                     {"height", camera.screenHeight()},
                     {"origin", ScreenPointOf(camera, {0, 0, 0})},
                     {"unitX", ScreenStepOf(camera, {1, 0, 0})},
                     {"unitY", ScreenStepOf(camera, {0, 1, 0})},
                     {"controls", ReachableControls(engine)}};
  return state;
}

std::string WriteStateDump(const platform::Engine& engine, const std::string& path) {
  // Opening empties an existing file, so an earlier dump at this path is gone even if the writing
  // then fails.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    return "cannot write the state dump to " + path;
  }
  // Texts from outside (a data directory's path, a script's file name) need not be UTF-8:
  // their invalid bytes are written as U+FFFD rather than refusing the whole dump.
  file << DumpState(engine).dump(1, ' ', false, json::error_handler_t::replace) << '\n';
  // Closing flushes the buffer, so a write that fails late, as on a full disk, is still caught by
  // the test below.
  file.close();
  if (!file) {
    return "cannot write the state dump to " + path;
  }
  // An empty string means success, the same contract as ScriptRunner's DumpWriter.
  return {};
}

}  // namespace klondike
