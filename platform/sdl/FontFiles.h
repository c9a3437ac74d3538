#pragma once

#include <optional>
#include <string>

namespace platform::sdl {

enum class FontWeight { Regular, Bold };

// Begins reading fontconfig's configuration and font list on a thread of its own, and looking up
// the default family's fonts in them, so that the first look-up finds them read (it waits for
// the rest). Reading them takes milliseconds, which the window's opening can hide.
void StartReadingFontList();

// The file of the installed font that fontconfig picks for the family and weight; none when
// fontconfig knows no font at all.
[[nodiscard]] std::optional<std::string> LocateFontFile(const std::string& family, FontWeight weight);

}  // namespace platform::sdl
