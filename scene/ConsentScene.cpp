/*
 * Builds the consent panel from the top down and wires its controls to the PrivacyPolicyAgreement
 * component on it. The gate is added before the controls, and its finishButton id is filled in
 * last, once that button exists. A press on a row changes the row's toggle, and the toggle's
 * callback then calls the gate; the link and the finish button call the gate directly. The
 * callbacks keep a reference to the scene and find the gate when they run, so the scene must
 * outlive them.
 */
#include "scene/ConsentScene.h"

#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "scene/Widgets.h"
#include "shell/PrivacyPolicyAgreement.h"

namespace klondike {
namespace {

using platform::GameObject;
using platform::Scene;

constexpr platform::Size kPanelSize{11.8F, 17.0F};
constexpr float kPanelY = 0.2F;
constexpr platform::Size kRowSize{10.6F, 2.3F};
// The checkbox takes the row's left end, a square as high as the row; the label fills the rest.
constexpr float kLabelGap = 0.15F;
constexpr platform::Size kFinishSize{7.4F, 1.7F};
constexpr platform::Color kRowColour{1, 1, 1, 1};
constexpr platform::Color kQuietText{0.32F, 0.35F, 0.38F, 1};
constexpr platform::Color kLinkColour{0.10F, 0.34F, 0.72F, 1};

// Holds what differs between the rows, so that one builder serves them all. `flip` points to the
// gate's method for that agreement.
struct Agreement {
  const char* name;
  const char* control;
  const char* label;
  void (PrivacyPolicyAgreement::*flip)();
};

// The panel shows the rows in this order, from the top down.
constexpr Agreement kAgreements[] = {
    {"consentPrivacy", "consent-privacy", "I have read the privacy policy and accept it",
     &PrivacyPolicyAgreement::PrivacyPolictyButton},
    {"consentSupport", "consent-support", "I agree that my data may be used to give me support",
     &PrivacyPolicyAgreement::SupportButton},
    {"consentAds", "consent-ads", "I agree that advertising services may use my data to show adverts",
     &PrivacyPolicyAgreement::AdServicesButton},
};

GameObject& BuildText(Scene& scene, GameObject& panel, const std::string& name, float y, const std::string& text,
                      float fontSize, platform::Size size, platform::Color colour) {
  GameObject& object = scene.CreateObject(name, {0, y, 0}, &panel);
  AddText(object, text, fontSize, size, colour);
  return object;
}

// A press on the row ticks or unticks its box, and the box tells the gate.
void BuildAgreementRow(Scene& scene, GameObject& panel, const Agreement& agreement, float y) {
  GameObject& row = scene.CreateObject(agreement.name, {0, y, 0}, &panel);
  auto& background = row.AddComponent<platform::Image>();
  background.color = kRowColour;
  background.size = kRowSize;
  auto& box = row.AddComponent<platform::Toggle>();
  // The box's new value is dropped: the gate hears that there was a change but not which way, so
  // each change must reach it exactly once.
  box.onValueChanged = [&scene, flip = agreement.flip](bool /*on*/) {
    if (auto* gate = scene.FindComponent<PrivacyPolicyAgreement>(); gate != nullptr) {
      (gate->*flip)();
    }
  };
  auto& button = row.AddComponent<platform::Button>();
  button.control = agreement.control;
  button.size = kRowSize;
  // Keeps the row's id, not a pointer, and looks the row up at each press; if it is gone, the
  // press does nothing.
  button.onClick = [&scene, id = row.id()] {
    if (GameObject* object = scene.Find(id); object != nullptr) {
      auto& toggle = object->RequireComponent<platform::Toggle>();
      toggle.SetIsOn(!toggle.isOn);
    }
  };

  // Half a row is 5.3 wide, so the label runs from -5.3 + 2.3 + 0.15 = -2.85 to 5.3 - 0.3 = 5.0:
  // 7.85 wide, centred on 1.075.
  const float labelLeft = -kRowSize.width / 2 + kRowSize.height + kLabelGap;
  const float labelRight = kRowSize.width / 2 - kLabelGap * 2;
  // The label is the row's child yet takes the row's own y: places here are world positions, not
  // offsets from the parent.
  GameObject& label = scene.CreateObject(std::string(agreement.name) + "Label",
                                         {(labelLeft + labelRight) / 2, y, 0}, &row);
  AddText(label, agreement.label, 0.5F, {labelRight - labelLeft, kRowSize.height}, kDarkText).alignment =
      platform::TextAlignment::Left;
}

GameObject& BuildLink(Scene& scene, GameObject& panel, float y) {
  GameObject& link = scene.CreateObject("consentLink", {0, y, 0}, &panel);
  AddText(link, "Read the privacy policy", 0.55F, {8, 1.2F}, kLinkColour).font.Edit()->bold = true;
  auto& button = link.AddComponent<platform::Button>();
  button.control = "consent-link";
  // Taller than its line, so that a finger finds it even on a wide screen, where the panel is smaller.
  button.size = {8, 1.6F};
  button.onClick = [&scene] {
    if (auto* gate = scene.FindComponent<PrivacyPolicyAgreement>(); gate != nullptr) {
      gate->openURL();
    }
  };
  return link;
}

GameObject& BuildFinishButton(Scene& scene, GameObject& panel, float y) {
  GameObject& finish = scene.CreateObject("finishButton", {0, y, 0}, &panel);
  auto& button = AddButton(finish, "consent-finish", "Start playing", kFinishSize);
  button.interactable = false;
  button.onClick = [&scene] {
    if (auto* gate = scene.FindComponent<PrivacyPolicyAgreement>(); gate != nullptr) {
      gate->CompleteButton();
    }
  };
  return finish;
}

}  // namespace

void BuildConsent(Scene& scene, platform::ObjectId main) {
  GameObject& panel = scene.CreateObject("agreementPanel", {0, kPanelY, 0});
  AddPanel(panel, kPanelSize);
  auto& gate = panel.AddComponent<PrivacyPolicyAgreement>();
  gate.main = main;
  gate.agreementPanel = panel.id();

  // The panel's upper edge, 0.2 + 8.5 = 8.7. The title, intro and first row are measured down from
  // it, which puts the row centres at 3.1, 0.35 and -2.4.
  const float top = kPanelY + kPanelSize.height / 2;
  BuildText(scene, panel, "agreementTitle", top - 1.5F, "Welcome to Klondike", 1.0F, {10.6F, 1.4F}, kDarkText)
      .RequireComponent<platform::Text>()
      .font.Edit()->bold = true;
  BuildText(scene, panel, "agreementIntro", top - 3.2F,
            "Before your first game, please read our privacy policy and tick each box.", 0.5F,
            {10.4F, 1.8F}, kQuietText);
  float rowY = top - 5.6F;
  for (const Agreement& agreement : kAgreements) {
    BuildAgreementRow(scene, panel, agreement, rowY);
    rowY -= kRowSize.height + 0.45F;
  }
  // The loop leaves rowY one full step below the last row, at -5.15. Adding 0.6 brings the link up
  // to -4.55, where its button stays 0.2 clear of that row.
  BuildLink(scene, panel, rowY + 0.6F);
  gate.finishButton = BuildFinishButton(scene, panel, top - kPanelSize.height + 1.7F).id();
}

}  // namespace klondike
