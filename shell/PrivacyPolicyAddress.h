#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace klondike {

// The privacy-policy page: the consent panel's link and the privacy panel's link open the same.
[[nodiscard]] std::string PrivacyPolicyAddress(const platform::Engine& engine);

}  // namespace klondike
