#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// The clock in the top bar, the score keeper and the win panel.
void BuildResults(platform::Scene& scene);

}  // namespace klondike
