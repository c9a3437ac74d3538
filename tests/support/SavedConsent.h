#pragma once

#include <cstdint>
#include <filesystem>

namespace klondike {

// Gives a data directory without a save file the record a first launch saves once the player
// has agreed, with this draw mode and first-launch flag, so that the game in it shows the table at once; the directory
// is made if it is missing. A directory that holds a save file (of a test's own making, say) is
// left as it is.
void SaveConsentUnlessSaved(const std::filesystem::path& directory, std::int32_t drawMode = 1,
                            bool firstLaunch = true);

}  // namespace klondike
