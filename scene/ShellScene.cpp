/*
 * Builds the menu button, the menu and its panels, the questions, the tip and the music as scene
 * objects, and ties them to one UIButtons component. BuildShell makes that component first; the
 * builders then store the ids of their objects in it, and a press comes back to it through
 * OnButtons. Cells for times and statistics are handed to ScoreKeeper, and the messages about the
 * losing move to LossAnalysis, so both have to be in the scene before BuildShell runs. Panels are
 * filled first and hidden afterwards. Widgets are drawn in the order they are made, so the order
 * of the calls decides what covers what.
 */
#include "scene/ShellScene.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "analysis/LossAnalysis.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "results/ScoreKeeper.h"
#include "scene/TableLayout.h"
#include "scene/Widgets.h"
#include "shell/Pupal.h"
#include "shell/UIButtons.h"
#include "shell/WebPages.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;
using platform::Size;
using platform::Vector3;

// The panels stand between the top and the bottom bar, a little above the middle.
constexpr float kPanelY = 0.6F;
// Applied to the finished menu panel. The menu's card is 16.8 high around 0.6, so its foot would
// lie at -7.8; lowered by 0.35 it lies at -8.15, just under the banner strip's foot at -7.35 -
// 0.75 = -8.1. A change to the menu's height or to the banner needs this sum done again.
constexpr float kMenuDrop = -0.35F;
constexpr float kPanelWidth = 10.4F;
// Leaves a margin of 1.0 on each side of a panel 10.4 wide. The draw toggles, the switches and the
// answers of a question are all measured from this width, so that their outer edges line up with
// the full rows at -4.2 and 4.2.
constexpr float kRowWidth = 8.4F;
constexpr float kRowHeight = 1.4F;
// A row is 1.4 high, so a step of 1.8 leaves a gap of 0.4 between neighbours.
constexpr float kRowStep = 1.8F;
constexpr float kDrawToggleWidth = 3.1F;
constexpr float kDrawLabelWidth = 1.8F;
constexpr float kDrawToggleFontSize = 0.55F;
// The cross is small, the place that takes its touch a finger's size even on a wide screen.
constexpr Size kCloseSize{1.4F, 1.4F};
constexpr Size kCloseIconSize{0.7F, 0.7F};
// The middle of the top bar: the view's upper edge is 22.76 / 2 = 11.38 and the bar's foot 10.18,
// which gives 10.78. The menu button's touch area, 1.2 high, then fills the bar exactly from foot
// to edge.
constexpr float kTopBarY = (layout::kVisibleWorld.height / 2 + layout::kTopBarBottom) / 2;
constexpr Vector3 kMenuButtonPlace{-5.4F, kTopBarY, 0};
constexpr Size kMenuButtonSize{1.6F, 1.2F};
constexpr Size kMenuIconSize{0.9F, 0.75F};
constexpr Size kSoundIconSize{0.95F, 0.95F};
constexpr float kSwitchGap = 0.3F;
// Two half-row boxes and the gap between them make up one full row: (8.4 - 0.3) / 2 = 4.05 each.
// Switches and answers place their centres at half of width plus gap, 2.175 either side of the
// middle, so the inner edges stop at -0.15 and 0.15.
constexpr float kSwitchWidth = (kRowWidth - kSwitchGap) / 2;
constexpr int kScoreRows = 10;
constexpr float kScoreRowStep = 0.82F;
constexpr float kStatisticsRowStep = 0.72F;
constexpr float kStatisticsLabelX = -1.6F;
// With cells 1.9 wide the two columns run from 0.35 to 2.25 and from 2.25 to 4.15: they meet
// without overlapping and end just inside the stripe's edge at 4.2.
constexpr std::array<float, 2> kStatisticsColumnX{1.3F, 3.2F};
// The order is shared with ScoreKeeper: BuildStatistics pushes one cell id per name in this order,
// so index 2 in either of the keeper's lists is the cell beside "Win rate". Moving or inserting a
// name here shifts the cells under the code that fills them.
constexpr std::array<const char*, 6> kStatisticsRows{"Played", "Won", "Win rate", "Current streak", "Best streak",
                                                     "Best time"};
constexpr platform::Color kIconColour{0.96F, 0.96F, 0.9F, 1};
constexpr platform::Color kCloseColour{0.38F, 0.4F, 0.44F, 1};
// The toggle that is off is a pale grey under dark lettering, so that its label reads as clearly
// as the one of the toggle that is on, which is coloured as a button.
constexpr platform::Color kToggleOffColour{0.8F, 0.83F, 0.87F, 1};
constexpr platform::Color kStripeColour{0.12F, 0.14F, 0.16F, 0.06F};

const std::string kSoundOnPicture = "icon/soundOn";
const std::string kSoundOffPicture = "icon/soundOff";
const std::string kMusicOnPicture = "icon/musicOn";
const std::string kMusicOffPicture = "icon/musicOff";

// Runs an operation of the scene's UIButtons, found when the control is pressed.
std::function<void()> OnButtons(Scene& scene, void (UIButtons::*operation)()) {
  // The lambda holds the scene by reference, so the scene has to outlive the controls that carry
  // it. UIButtons is looked up at each press rather than captured, and a press without one does
  // nothing.
  return [&scene, operation] {
    if (auto* buttons = scene.FindComponent<UIButtons>(); buttons != nullptr) {
      (buttons->*operation)();
    }
  };
}

// The panels opened from the menu dim everything under them and take every touch until they
// are closed; the menu itself leaves the table in sight.
enum class Backdrop { None, Dimmed };

// Returns the panel's root, to which the callers attach their contents and which they hide once it
// is filled. Child places are given in the same coordinates as the root's own, not as offsets from
// it, which is why kPanelY appears again in the children's places here and in the callers.
GameObject& BuildPanel(Scene& scene, const std::string& name, float height, const std::string& title,
                       Backdrop backdrop) {
  GameObject& panel = scene.CreateObject(name, {0, kPanelY, 0});
  GameObject* card = &panel;
  // The dimmer takes the root object, so the card gets an object of its own as a child; hiding the
  // root then puts away both. Without a dimmer the root itself is the card.
  if (backdrop == Backdrop::Dimmed) {
    AddScreenDimmer(panel);
    card = &scene.CreateObject(name + "Card", {0, kPanelY, 0}, &panel);
  }
  AddPanel(*card, {kPanelWidth, height});
  // Opaque, so that the table's messages do not show through.
  card->RequireComponent<platform::Image>().color.Edit()->a = 1;
  // The callers work out this same edge from kPanelY and their height, so the height they pass
  // here has to be the one they lay out their rows with.
  const float top = kPanelY + height / 2;
  GameObject& heading = scene.CreateObject(name + "Title", {0, top - 1.0F, 0}, &panel);
  AddText(heading, title, 0.8F, {7.4F, 1.2F}, kDarkText).font.Edit()->bold = true;
  return panel;
}

// The round cross in the panel's top right corner; it presses the panel's own switch.
void AddCloseControl(Scene& scene, GameObject& panel, float height, const std::string& control,
                     std::function<void()> onClick) {
  const Vector3 place{kPanelWidth / 2 - 0.95F, kPanelY + height / 2 - 0.95F, 0};
  GameObject& close = scene.CreateObject(panel.name() + "Close", place, &panel);
  auto& icon = close.AddComponent<platform::Image>();
  icon.sprite = platform::Picture{"icon/close"};
  icon.size = kCloseIconSize;
  icon.color = kCloseColour;
  auto& button = close.AddComponent<platform::Button>();
  // The control name is passed in because the cross shares it with whatever else works the same
  // switch: the menu's cross and the menu button are both "menu", and the score panel's cross and
  // its menu row are both "score".
  button.control = control;
  button.size = kCloseSize;
  button.onClick = std::move(onClick);
}

// The row's centre is at y and its box spans the full row width. The row is returned so that a
// caller can keep its id or hide it, as the loss row and the undo buttons need.
GameObject& BuildRowButton(Scene& scene, GameObject& panel, const std::string& name, const std::string& control,
                           const std::string& label, float y, std::function<void()> onClick) {
  GameObject& row = scene.CreateObject(name, {0, y, 0}, &panel);
  AddButton(row, control, label, {kRowWidth, kRowHeight}).onClick = std::move(onClick);
  return row;
}

void BuildMenuButton(Scene& scene) {
  GameObject& button = scene.CreateObject("menuButton", kMenuButtonPlace);
  auto& icon = button.AddComponent<platform::Image>();
  icon.sprite = platform::Picture{"icon/menu"};
  icon.size = kMenuIconSize;
  icon.color = kIconColour;
  auto& press = button.AddComponent<platform::Button>();
  press.control = "menu";
  press.size = kMenuButtonSize;
  press.onClick = OnButtons(scene, &UIButtons::ToggleMenuButton);
}

// One of the two draw-mode toggles: a box that shows whether its mode is in force, the toggle
// that is on coloured as a button.
GameObject& BuildDrawToggle(Scene& scene, GameObject& panel, const std::string& name, const std::string& control,
                            const std::string& label, float x, float y) {
  const Size size{kDrawToggleWidth, kRowHeight};
  GameObject& toggle = scene.CreateObject(name, {x, y, 0}, &panel);
  // Built pale, as a toggle that is off. The colours change only when the toggle reports a change,
  // through the handlers that GroupDrawToggles sets.
  auto& background = toggle.AddComponent<platform::Image>();
  background.color = kToggleOffColour;
  background.size = size;
  auto& button = toggle.AddComponent<platform::Button>();
  button.control = control;
  button.size = size;
  toggle.AddComponent<platform::Toggle>();
  // The label is found again by its name, the toggle's name plus "Label", so this suffix and the
  // one in ShowToggleState have to stay the same. Its box is 1.9 wide and centred 0.6 to the
  // right, which leaves 1.2 free at the left of the toggle and ends flush with its right edge.
  GameObject& text = scene.CreateObject(name + "Label", {x + 0.6F, y, 0}, &toggle);
  AddText(text, label, kDrawToggleFontSize, {size.width - 1.2F, size.height}, kDarkText).font.Edit()->bold = true;
  return toggle;
}

// The toggle that is on is coloured as a button, with light lettering; the other is pale, with dark.
void ShowToggleState(GameObject& toggle, bool on) {
  toggle.RequireComponent<platform::Image>().color = on ? kButtonColour : kToggleOffColour;
  // The search has to include hidden objects, because the toggles sit in the menu panel, which is
  // hidden at the start and whenever the menu is closed. If no label is found, only the background
  // changes.
  if (GameObject* label = toggle.scene().FindEvenIfHidden(toggle.name() + "Label"); label != nullptr) {
    label->RequireComponent<platform::Text>().color = on ? kLightText : kDarkText;
  }
}

// A half-row switch with its picture at the left and its label beside it.
struct SwitchButton {
  std::string name;
  std::string control;
  std::string label;
  std::string picture;
  float x = 0;
  // Called through OnButtons when the switch is pressed.
  void (UIButtons::*operation)() = nullptr;
};

// Returns the picture's object, not the button, because the picture is what changes between on and
// off; its id is what BuildMenuPanel stores. Button, label and picture are separate objects, the
// last two children of the first.
GameObject& BuildSwitchButton(Scene& scene, GameObject& panel, const SwitchButton& content, float y) {
  const Size size{kSwitchWidth, kRowHeight};
  GameObject& button = scene.CreateObject(content.name + "Button", {content.x, y, 0}, &panel);
  AddButton(button, content.control, "", size).onClick = OnButtons(scene, content.operation);
  // With a switch 4.05 wide the label runs from 0.825 left of the centre to 1.825 right of it. The
  // picture, 0.95 wide and centred 1.325 to the left, ends at 0.85 left, so the two just clear
  // each other.
  GameObject& text = scene.CreateObject(content.name + "Label", {content.x + 0.5F, y, 0}, &button);
  AddText(text, content.label, 0.6F, {size.width - 1.4F, size.height}, kLightText).font.Edit()->bold = true;
  GameObject& image = scene.CreateObject(content.name + "Image", {content.x - size.width / 2 + 0.7F, y, 0}, &button);
  auto& picture = image.AddComponent<platform::Image>();
  picture.sprite = platform::Picture{content.picture};
  picture.size = kSoundIconSize;
  picture.color = kIconColour;
  return image;
}

// Draw one and draw three form a group: one is on at a time, pressing the one that is on keeps
// it on, and switching one on switches the other off and asks for its mode.
void GroupDrawToggles(Scene& scene, GameObject& drawOne, GameObject& drawThree) {
  auto& one = drawOne.RequireComponent<platform::Toggle>();
  auto& three = drawThree.RequireComponent<platform::Toggle>();
  // Pressing "One" while "Three" is on runs one.SetIsOn(true), then this handler with true, which
  // switches three off; three's handler gets false, repaints and stops there. Only the branch for
  // on touches the other toggle or asks for a mode, so the two handlers cannot call each other in
  // a circle and one press asks for one mode. The handlers refer to the toggles directly, so both
  // toggles have to live as long as either handler can run.
  one.onValueChanged = [&scene, &three, &drawOne](bool on) {
    ShowToggleState(drawOne, on);
    if (on) {
      three.SetIsOn(false);
      OnButtons(scene, &UIButtons::Toggle1Card)();
    }
  };
  three.onValueChanged = [&scene, &one, &drawThree](bool on) {
    ShowToggleState(drawThree, on);
    if (on) {
      one.SetIsOn(false);
      OnButtons(scene, &UIButtons::Toggle3Card)();
    }
  };
  // Sets the toggle on instead of flipping it; flipping would let a second press leave the group
  // with neither mode on.
  drawOne.RequireComponent<platform::Button>().onClick = [&one] { one.SetIsOn(true); };
  drawThree.RequireComponent<platform::Button>().onClick = [&three] { three.SetIsOn(true); };
}

// Rows are laid from the top down, with y as the running centre: the card's top is 0.6 + 8.4 =
// 9.0, the first row is at 6.3, and seven steps of 1.8 bring the last one to -6.3. One more row
// needs kHeight raised, since that last row ends at -7.0 and the card at -7.8.
void BuildMenuPanel(Scene& scene, UIButtons& buttons) {
  constexpr float kHeight = 16.8F;
  GameObject& panel = BuildPanel(scene, "menuPanel", kHeight, "Menu", Backdrop::None);
  AddCloseControl(scene, panel, kHeight, "menu", OnButtons(scene, &UIButtons::ToggleMenuButton));
  float y = kPanelY + kHeight / 2 - 2.7F;
  BuildRowButton(scene, panel, "restartButton", "restart", "New game", y, OnButtons(scene, &UIButtons::NewGame));
  y -= kRowStep;
  GameObject& drawLabel = scene.CreateObject("drawLabel", {-kRowWidth / 2 + kDrawLabelWidth / 2, y, 0}, &panel);
  AddText(drawLabel, "Draw", 0.6F, {kDrawLabelWidth, kRowHeight}, kDarkText).font.Edit()->bold = true;
  // Places the first toggle 0.2 to the left of the second, which ends flush with the rows at 4.2.
  // The centres come to -0.65 and 2.65, so the boxes span -2.2 to 0.9 and 1.1 to 4.2, while the
  // "Draw" label ends at -2.4.
  const float firstToggleX = kRowWidth / 2 - 1.5F * kDrawToggleWidth - 0.2F;
  GameObject& drawOne = BuildDrawToggle(scene, panel, "drawOneToggle", "draw1", "One", firstToggleX, y);
  GameObject& drawThree = BuildDrawToggle(scene, panel, "drawThreeToggle", "draw3", "Three",
                                          kRowWidth / 2 - kDrawToggleWidth / 2, y);
  GroupDrawToggles(scene, drawOne, drawThree);
  y -= kRowStep;
  // The card sounds and the music are switched apart, side by side.
  constexpr float kSwitchX = (kSwitchWidth + kSwitchGap) / 2;
  const GameObject& speaker = BuildSwitchButton(
      scene, panel, {"sound", "sound", "Sound", kSoundOnPicture, -kSwitchX, &UIButtons::toggleSound}, y);
  const GameObject& note = BuildSwitchButton(
      scene, panel, {"music", "music", "Music", kMusicOnPicture, kSwitchX, &UIButtons::toggleMusic}, y);
  y -= kRowStep;
  buttons.winnableToggle = BuildRowButton(scene, panel, "winnableButton", "winnable", "Winnable deals only", y,
                                          OnButtons(scene, &UIButtons::ToggleWinnableDeals))
                               .id();
  // The step is taken whether or not the next row is shown. Without a LossAnalysis that row is
  // made but hidden, and its place stays empty while the rows below keep theirs. The component is
  // looked for once, here, so it has to be added before the shell is built.
  y -= kRowStep;
  // A mouse game keeps no undo history to search.
  BuildRowButton(scene, panel, "lossButton", "loss", "Where it went wrong", y,
                 OnButtons(scene, &UIButtons::ToggleLossPanel))
      .SetActive(scene.FindComponent<LossAnalysis>() != nullptr);
  y -= kRowStep;
  BuildRowButton(scene, panel, "scoreButton", "score", "Best times", y, OnButtons(scene, &UIButtons::ToggleScorePanel));
  y -= kRowStep;
  BuildRowButton(scene, panel, "privacyButton", "privacy", "Privacy", y,
                 OnButtons(scene, &UIButtons::TogglePrivacyPolicyPanel));
  y -= kRowStep;
  BuildRowButton(scene, panel, "rateButton", "rate", "Rate the game", y, OnButtons(scene, &UIButtons::ToggleRateAppPanel));
  // The menu dims nothing, so it stands a little lower than the other panels: it covers the
  // banner's strip whole rather than leaving the strip's foot showing under it.
  panel.Translate({0, kMenuDrop, 0});
  panel.SetActive(false);
  // UIButtons is given ids for the objects it works on. The two pictures of each switch go with
  // the id of its image, which starts out showing the "on" one.
  buttons.menuPanel = panel.id();
  buttons.Card1 = drawOne.id();
  buttons.Card3 = drawThree.id();
  buttons.sound = speaker.id();
  buttons.soundOn = platform::Picture{kSoundOnPicture};
  buttons.soundOff = platform::Picture{kSoundOffPicture};
  buttons.music = note.id();
  buttons.musicOn = platform::Picture{kMusicOnPicture};
  buttons.musicOff = platform::Picture{kMusicOffPicture};
}

// Has to be called before the texts of its row are made: widgets are drawn in the order of their
// making, and a later stripe would lie over the lettering.
void AddStripe(Scene& scene, GameObject& panel, const std::string& name, float y, float height) {
  auto& stripe = scene.CreateObject(name, {0, y, 0}, &panel).AddComponent<platform::Image>();
  stripe.color = kStripeColour;
  stripe.size = {kRowWidth, height};
}

// Under the best times, each draw mode's statistics in a column of its own, with their reset.
void BuildStatistics(Scene& scene, GameObject& panel, ScoreKeeper& keeper, float top) {
  GameObject& heading = scene.CreateObject("statisticsTitle", {0, top, 0}, &panel);
  AddText(heading, "Statistics", 0.65F, {7.4F, 0.9F}, kDarkText).font.Edit()->bold = true;
  const float headY = top - 0.85F;
  const std::array<const char*, 2> modeKeys{"One", "Three"};
  // Pointers to the keeper's own lists, in the same order as modeKeys and kStatisticsColumnX, so
  // that one index picks a mode's name, its place and its list.
  const std::array<std::vector<platform::ObjectId>*, 2> columns{&keeper.drawOneStatistics,
                                                                &keeper.drawThreeStatistics};
  // The heads read as the menu's draw toggles do: "Draw", "One", "Three".
  GameObject& drawHead = scene.CreateObject("statisticsDrawHead", {kStatisticsLabelX, headY, 0}, &panel);
  AddText(drawHead, "Draw", 0.5F, {4.6F, 0.7F}, kDarkText).alignment = platform::TextAlignment::Left;
  for (std::size_t mode = 0; mode < modeKeys.size(); ++mode) {
    GameObject& head = scene.CreateObject(std::string("statistics") + modeKeys[mode] + "Head",
                                          {kStatisticsColumnX[mode], headY, 0}, &panel);
    AddText(head, modeKeys[mode], 0.5F, {1.9F, 0.7F}, kDarkText).font.Edit()->bold = true;
  }
  for (std::size_t row = 0; row < kStatisticsRows.size(); ++row) {
    // The heads take step 0, so the first row lies one step beneath them. In the score panel the
    // heads are at -1.35 and the rows run from -2.07 to -5.67.
    const float y = headY - kStatisticsRowStep * static_cast<float>(row + 1);
    if (row % 2 == 0) {
      AddStripe(scene, panel, "statisticsStripe" + std::to_string(row), y, kStatisticsRowStep - 0.06F);
    }
    GameObject& label = scene.CreateObject("statisticsLabel" + std::to_string(row), {kStatisticsLabelX, y, 0}, &panel);
    AddText(label, kStatisticsRows[row], 0.45F, {4.6F, 0.7F}, kDarkText).alignment = platform::TextAlignment::Left;
    for (std::size_t mode = 0; mode < columns.size(); ++mode) {
      GameObject& cell = scene.CreateObject(std::string("statistics") + modeKeys[mode] + std::to_string(row),
                                            {kStatisticsColumnX[mode], y, 0}, &panel);
      AddText(cell, "-", 0.45F, {1.9F, 0.7F}, kDarkText).font.Edit()->bold = true;
      // Appends, so a cell's index equals its row only if the list was empty and this is run once
      // for a keeper.
      columns[mode]->push_back(cell.id());
    }
  }
  // One step past the last row and 0.6 more. In the score panel that is -1.35 - 0.72 * 7 - 0.6 =
  // -6.99, so the button ends at -7.69, above the card's foot at -9.0.
  const float resetY = headY - kStatisticsRowStep * static_cast<float>(kStatisticsRows.size() + 1) - 0.6F;
  GameObject& reset = scene.CreateObject("resetStatisticsButton", {0, resetY, 0}, &panel);
  AddButton(reset, "reset-statistics", "Reset statistics", {5.2F, kRowHeight}).onClick =
      OnButtons(scene, &UIButtons::AskToResetStatistics);
}

void BuildScorePanel(Scene& scene, UIButtons& buttons, ScoreKeeper& keeper) {
  // Has to hold ten times and the statistics: the card runs from 10.2 to -9.0, the times from 8.0
  // to 0.62, and the statistics begin with their title at -0.5. Changing kScoreRows or either row
  // step moves everything below it.
  constexpr float kHeight = 19.2F;
  GameObject& panel = BuildPanel(scene, "scorePanel", kHeight, "Best times", Backdrop::Dimmed);
  AddCloseControl(scene, panel, kHeight, "score", OnButtons(scene, &UIButtons::ToggleScorePanel));
  const float firstRowY = kPanelY + kHeight / 2 - 2.2F;
  for (int row = 0; row < kScoreRows; ++row) {
    const float y = firstRowY - kScoreRowStep * static_cast<float>(row);
    if (row % 2 == 0) {
      AddStripe(scene, panel, "scoreStripe" + std::to_string(row), y, kScoreRowStep - 0.06F);
    }
    GameObject& place = scene.CreateObject("scorePlace" + std::to_string(row), {-2.2F, y, 0}, &panel);
    AddText(place, "", 0.6F, {2, 1}, kDarkText).alignment = platform::TextAlignment::Right;
    GameObject& time = scene.CreateObject("scoreRow" + std::to_string(row), {1.2F, y, 0}, &panel);
    AddText(time, "-", 0.6F, {4, 1}, kDarkText).font.Edit()->bold = true;
    // The two lists grow together, so the same index gives a row's place number and its time. The
    // place stays blank and the time a dash until they are filled in.
    keeper.placeNumbers.push_back(place.id());
    keeper.scorePanels.push_back(time.id());
  }
  BuildStatistics(scene, panel, keeper, firstRowY - kScoreRowStep * static_cast<float>(kScoreRows) - 0.3F);
  panel.SetActive(false);
  buttons.ScorePanel = panel.id();
}

// A panel of text with a link button at its foot.
struct TextPanel {
  std::string name;
  std::string title;
  std::string body;
  float height = 0;
  platform::TextAlignment alignment = platform::TextAlignment::Left;
  std::string control;
  void (UIButtons::*toggle)() = nullptr;
  std::string linkName;
  std::string linkControl;
  std::string linkLabel;
};

GameObject& BuildTextPanel(Scene& scene, const TextPanel& content, std::function<void()> openLink) {
  GameObject& panel = BuildPanel(scene, content.name, content.height, content.title, Backdrop::Dimmed);
  AddCloseControl(scene, panel, content.height, content.control, OnButtons(scene, content.toggle));
  const float top = kPanelY + content.height / 2;
  const float linkY = kPanelY - content.height / 2 + 1.4F;
  // The text gets what is left between the heading and the link button, which comes to the height
  // less 4.4: 7.6 for the privacy panel's 12.0 and 4.0 for the rating panel's 8.4. A height of 4.4
  // or less would leave the text no room.
  const float textTop = top - 1.9F;
  const float textBottom = linkY + 1.1F;
  GameObject& text = scene.CreateObject(content.name + "Text", {0, (textTop + textBottom) / 2, 0}, &panel);
  AddText(text, content.body, 0.5F, {kRowWidth + 0.4F, textTop - textBottom}, kDarkText).alignment =
      content.alignment;
  BuildRowButton(scene, panel, content.linkName, content.linkControl, content.linkLabel, linkY, std::move(openLink));
  panel.SetActive(false);
  return panel;
}

void BuildPrivacyPanel(Scene& scene, UIButtons& buttons) {
  // The body tells the player what each saved file holds, so a change to what the game saves calls
  // for a change to this text.
  const TextPanel content{
      .name = "policyPanel",
      .title = "Privacy",
      .body = "The game keeps two small files in its own data folder on this device. player.ord holds your best "
              "times, the draw mode and the sound setting you chose, whether the first-launch tip has been shown, "
              "and that you agreed to the privacy terms; game.json holds the game in progress, your statistics "
              "and the music and winnable-deals settings, so that they are there the next time you play."
              "\n\nThe files never leave your device.",
      .height = 12.0F,
      .control = "privacy",
      .toggle = &UIButtons::TogglePrivacyPolicyPanel,
      .linkName = "privacyLinkButton",
      .linkControl = "privacy-link",
      .linkLabel = "Read the full policy"};
  buttons.policyPanel = BuildTextPanel(scene, content, OnButtons(scene, &UIButtons::openURL)).id();
}

void BuildRatePanel(Scene& scene, UIButtons& buttons) {
  const TextPanel content{
      .name = "rateAppPanel",
      .title = "Like the game?",
      .body = "A rating takes a moment and helps other players find it.\n\nThank you for playing!",
      .height = 8.4F,
      .alignment = platform::TextAlignment::Centre,
      .control = "rate",
      .toggle = &UIButtons::ToggleRateAppPanel,
      .linkName = "rateLinkButton",
      .linkControl = "rate-link",
      .linkLabel = "Rate the game"};
  // Written out instead of using OnButtons because RateTheApp takes the address as an argument,
  // while OnButtons accepts only operations without one. The lookup at the press and the silent
  // return without a UIButtons are the same.
  buttons.rateAppPanel = BuildTextPanel(scene, content, [&scene] {
                           if (auto* shell = scene.FindComponent<UIButtons>(); shell != nullptr) {
                             shell->RateTheApp(std::string(kRateTheAppAddress));
                           }
                         }).id();
}

// The answer of the search for the losing move, with the control that undoes back to it.
void BuildLossPanel(Scene& scene, UIButtons& buttons) {
  // The text area is worked out as in BuildTextPanel: 9.0 less 4.4 leaves 4.6 for the message. The
  // panel is made even without a LossAnalysis, in which case nothing is registered to fill it and
  // the menu row that opens it is hidden.
  constexpr float kHeight = 9.0F;
  GameObject& panel = BuildPanel(scene, "lossPanel", kHeight, "Where it went wrong", Backdrop::Dimmed);
  AddCloseControl(scene, panel, kHeight, "loss", OnButtons(scene, &UIButtons::ToggleLossPanel));
  const float undoY = kPanelY - kHeight / 2 + 1.4F;
  const float textTop = kPanelY + kHeight / 2 - 1.9F;
  const float textBottom = undoY + 1.1F;
  GameObject& message = scene.CreateObject("lossMessage", {0, (textTop + textBottom) / 2, 0}, &panel);
  AddText(message, "", 0.6F, {kRowWidth + 0.4F, textTop - textBottom}, kDarkText);
  GameObject& undo = BuildRowButton(scene, panel, "lossUndoButton", "undo-to-loss", "Undo to before that move", undoY,
                                    OnButtons(scene, &UIButtons::UndoToBeforeLosingMove));
  // Hidden separately from the panel, since the panel can be shown while there is no losing move
  // to go back to.
  undo.SetActive(false);
  panel.SetActive(false);
  buttons.lossPanel = panel.id();
  if (auto* analysis = scene.FindComponent<LossAnalysis>(); analysis != nullptr) {
    // Registers the message and its undo button as a pair. The abandon question adds a second pair
    // later, so one analysis serves both places.
    analysis->views.push_back({message.id(), undo.id()});
  }
}

// A question in front of everything, answered by one of its two buttons.
struct Question {
  std::string name;
  std::string title;
  std::string body;
  std::string confirmControl;
  std::string confirmLabel;
  void (UIButtons::*confirm)() = nullptr;
  std::string cancelControl;
  std::string cancelLabel;
  void (UIButtons::*cancel)() = nullptr;
  float height = 6.6F;
};

// Both answers' labels have one size, small enough for the longer one.
void BuildAnswer(Scene& scene, GameObject& panel, const std::string& name, const std::string& control,
                 const std::string& label, Vector3 place, std::function<void()> onClick) {
  constexpr float kAnswerFontSize = 0.5F;
  GameObject& answer = scene.CreateObject(name, place, &panel);
  AddButton(answer, control, label, {kSwitchWidth, kRowHeight}).onClick = std::move(onClick);
  // Comes after AddButton, which puts the label's text on the button's own object; before that
  // call there would be no text to resize.
  answer.RequireComponent<platform::Text>().font.Edit()->size = kAnswerFontSize;
}

GameObject& BuildQuestion(Scene& scene, const Question& content) {
  const float height = content.height;
  GameObject& panel = BuildPanel(scene, content.name, height, content.title, Backdrop::Dimmed);
  const float top = kPanelY + height / 2;
  GameObject& text = scene.CreateObject(content.name + "Text", {0, top - 2.8F, 0}, &panel);
  AddText(text, content.body, 0.5F, {kRowWidth + 0.4F, 1.6F}, kDarkText).alignment = platform::TextAlignment::Centre;
  const float buttonsY = kPanelY - height / 2 + 1.3F;
  constexpr float kAnswerX = (kSwitchWidth + kSwitchGap) / 2;
  BuildAnswer(scene, panel, content.name + "Cancel", content.cancelControl, content.cancelLabel,
              {-kAnswerX, buttonsY, 0}, OnButtons(scene, content.cancel));
  BuildAnswer(scene, panel, content.name + "Confirm", content.confirmControl, content.confirmLabel,
              {kAnswerX, buttonsY, 0}, OnButtons(scene, content.confirm));
  panel.SetActive(false);
  return panel;
}

// Before a game in progress is given up, the question also tells where it went wrong, when the
// table keeps the history to search, and offers to undo back to before the losing move.
GameObject& BuildAbandonQuestion(Scene& scene) {
  GameObject& panel = BuildQuestion(scene, {.name = "abandonPanel",
                                            .title = "Abandon this game?",
                                            .body = "It will count as a game lost.",
                                            .confirmControl = "abandon-confirm",
                                            .confirmLabel = "New game",
                                            .confirm = &UIButtons::ConfirmAbandon,
                                            .cancelControl = "abandon-cancel",
                                            .cancelLabel = "Keep playing",
                                            .cancel = &UIButtons::CancelAbandon,
                                            .height = 10.6F});
  // The height of 10.6 is fixed before this is known, so without a LossAnalysis the question keeps
  // its size and its middle stays empty.
  auto* analysis = scene.FindComponent<LossAnalysis>();
  if (analysis == nullptr) {
    return panel;
  }
  // Fills the gap left by the greater height: the body ends at 2.3, this message spans 2.2 to 0.2,
  // the undo button -0.2 to -1.6, and the answers begin at -2.7. Both objects join a panel that is
  // already hidden.
  GameObject& message = scene.CreateObject("abandonLossMessage", {0, kPanelY + 0.6F, 0}, &panel);
  AddText(message, "", 0.5F, {kRowWidth + 0.4F, 2.0F}, kDarkText);
  GameObject& undo = BuildRowButton(scene, panel, "abandonUndoButton", "abandon-undo-to-loss",
                                    "Undo to before that move", kPanelY - 1.5F,
                                    OnButtons(scene, &UIButtons::UndoToBeforeLosingMove));
  undo.SetActive(false);
  analysis->views.push_back({message.id(), undo.id()});
  return panel;
}

void BuildQuestions(Scene& scene, UIButtons& buttons) {
  buttons.resetStatisticsPanel = BuildQuestion(scene, {.name = "resetStatisticsPanel",
                                                       .title = "Reset statistics?",
                                                       .body = "The games played and won in both draw modes "
                                                               "start again from nothing. The best times stay.",
                                                       .confirmControl = "reset-statistics-confirm",
                                                       .confirmLabel = "Reset",
                                                       .confirm = &UIButtons::ConfirmResetStatistics,
                                                       .cancelControl = "reset-statistics-cancel",
                                                       .cancelLabel = "Cancel",
                                                       .cancel = &UIButtons::CancelResetStatistics})
                                     .id();
  buttons.abandonPanel = BuildAbandonQuestion(scene).id();
}

// The tip stands on its own outside the panels and is made before them, so an open panel covers
// it. It starts hidden, and UIButtons gets its id.
void BuildDoubleTapMessage(Scene& scene, UIButtons& buttons) {
  GameObject& message = scene.CreateObject("doubleTap", {0, -4.2F, 0});
  AddText(message, "Tip: tap a card twice quickly to send it to a foundation", 0.55F, {10, 1.6F}, kMessageColour)
      .font.Edit()->bold = true;
  message.SetActive(false);
  buttons.doubleTap = message.id();
}

// Unlike the other builders, this one stores nothing in UIButtons.
void BuildMusic(Scene& scene) {
  GameObject& music = scene.CreateObject("Music");
  music.AddComponent<platform::AudioSource>();
  music.AddComponent<Pupal>().aruba = platform::AudioClip{"aruba"};
}

}  // namespace

void BuildShell(Scene& scene) {
  // Made before everything else here because the builders write their ids into it through this
  // reference.
  auto& buttons = scene.CreateObject("UIButtons").AddComponent<UIButtons>();
  BuildMenuButton(scene);
  BuildDoubleTapMessage(scene, buttons);
  BuildMenuPanel(scene, buttons);
  // Without a ScoreKeeper neither the win panel's id nor the score panel's is set. The win panel's
  // id is copied at this moment, so the keeper has to hold its final value already, which is why
  // the results are built before the shell.
  if (auto* keeper = scene.FindComponent<ScoreKeeper>(); keeper != nullptr) {
    buttons.winPanel = keeper->winPanel;
    BuildScorePanel(scene, buttons, *keeper);
  }
  BuildPrivacyPanel(scene, buttons);
  BuildRatePanel(scene, buttons);
  BuildLossPanel(scene, buttons);
  // Made last, in front of the panels they are asked from.
  BuildQuestions(scene, buttons);
  // After this the caller gathers all objects without a parent under one object for the consent
  // panel to hide, so whatever the shell makes has to exist by the time BuildShell returns.
  BuildMusic(scene);
}

}  // namespace klondike
