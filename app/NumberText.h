#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace klondike {

// The whole text as one number, or nothing: no trailing characters, no leading sign for
// unsigned types, and for floating types nothing infinite, not a number or out of range.
// Floating text goes through strtod, as not every standard library has from_chars for it.
template <class Number>
[[nodiscard]] std::optional<Number> ParsedNumber(std::string_view text) {
  if constexpr (std::is_floating_point_v<Number>) {
    const std::string terminated(text);
    char* stop = nullptr;
    errno = 0;
    const auto value = static_cast<Number>(std::strtod(terminated.c_str(), &stop));
    const bool whole = !terminated.empty() && stop == terminated.c_str() + terminated.size();
    if (!whole || errno == ERANGE || !std::isfinite(value)) {
      return std::nullopt;
    }
    return value;
  } else {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
      return std::nullopt;
    }
    return value;
  }
}

}  // namespace klondike
