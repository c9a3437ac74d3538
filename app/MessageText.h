#pragma once

#include <string>
#include <string_view>

namespace klondike {

// Outside text quoted for a message: in single quotes, cut short after a few dozen bytes (at a
// character's start), and with control bytes shown as \xNN so that they cannot steer the terminal.
[[nodiscard]] std::string QuotedForMessage(std::string_view text);

}  // namespace klondike
