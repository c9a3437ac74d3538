#pragma once

namespace platform {
class Scene;
}

namespace klondike {

// The clock in the top bar, the win panel and the score panel with its rows.
void BuildResults(platform::Scene& scene);

}  // namespace klondike
