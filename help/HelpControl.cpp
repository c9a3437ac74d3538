/*
 * Sets the button's state anew each frame from the advert service's readiness, so a missing
 * service keeps the control dimmed.
 */
#include "help/HelpControl.h"

#include "help/AdvertSettings.h"
#include "platform/Engine.h"
#include "platform/Widgets.h"

namespace klondike {

void HelpControl::Update() {
  auto* button = gameObject().GetComponent<platform::Button>();
  if (button == nullptr) {
    return;
  }
  platform::Adverts* service = engine().adverts();
  button->interactable = service != nullptr && service->IsReady(adverts::kRewardedVideoPlacement);
}

}  // namespace klondike
