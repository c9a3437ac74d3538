#pragma once

#include "platform/GameObject.h"

namespace platform {
class Scene;
}

namespace klondike {

// The consent panel of the first launch, over the whole table: a title, the three agreements
// as checkboxes, the privacy-policy link and the finish button, which is drawn dimmed until it
// can be pressed. The consent gate lives on the panel and hides `main` until the consent.
void BuildConsent(platform::Scene& scene, platform::ObjectId main);

}  // namespace klondike
