#pragma once

#include <optional>
#include <string>

namespace platform::sdl {

enum class FontWeight { Regular, Bold };

// The file of the installed font that fontconfig picks for the family and weight; none when
// fontconfig knows no font at all.
[[nodiscard]] std::optional<std::string> LocateFontFile(const std::string& family, FontWeight weight);

}  // namespace platform::sdl
