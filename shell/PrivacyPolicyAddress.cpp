/*
 * Gives one fixed web address for the privacy page, whichever engine asks.
 */
#include "shell/PrivacyPolicyAddress.h"

namespace klondike {

std::string PrivacyPolicyAddress(const platform::Engine& /*engine*/) {
  return "https://klondike-patience.example/privacy";
}

}  // namespace klondike
