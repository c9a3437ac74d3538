#pragma once

#include <string>
#include <string_view>

namespace platform {

// The file:// address of a file in a directory, the path percent-encoded so that no byte of it
// can end the address or pass as part of another.
[[nodiscard]] std::string FileAddress(std::string_view directory, std::string_view fileName);

// Whether the browser may be asked to open `url`: an http or https address of printable
// characters, or a page of the game's own, a plain file name (no folder, not hidden) right in
// the directory whose file:// address is `ownDirectoryAddress`. Nothing else: no other scheme,
// nothing that could pass as an option of the program that opens it.
[[nodiscard]] bool IsOpenableAddress(std::string_view url, std::string_view ownDirectoryAddress);

}  // namespace platform
