#pragma once

#include <string>

namespace klondike {

// A time in whole seconds as minutes and seconds: 5 is 0:05, 75 is 1:15, 600 is 10:00.
[[nodiscard]] std::string TimeText(int seconds);

}  // namespace klondike
