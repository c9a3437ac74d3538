#pragma once

#include <map>
#include <string>

#include "platform/Component.h"

namespace platform {

// The boolean parameters of a panel's animation. The front end plays the parameter "do" as a
// short eased opening while it is set and a closing once it is cleared; the panel's active
// flag alone says whether it is shown, so the closing of a hidden panel is only drawn and
// takes no touch.
class Animator : public ComponentOf<Animator> {
 public:
  static constexpr const char* kOpenParameter = "do";
  static constexpr double kPlaySeconds = 0.2;

  void SetBool(const std::string& parameter, bool value);
  [[nodiscard]] bool GetBool(const std::string& parameter) const {
    const auto found = parameters_.find(parameter);
    return found != parameters_.end() && found->second;
  }

  // How far the opening (while "do" is set) or the closing (once cleared) has come at game
  // time `now`, from 0 to 1; 1 when "do" has never changed.
  [[nodiscard]] float PlayedShare(double now) const;

 private:
  std::map<std::string, bool> parameters_;
  // When "do" last changed, in game time; none before its first change.
  double changedAt_ = -1;
};

}  // namespace platform
