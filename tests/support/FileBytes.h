#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace klondike {

// The whole file; empty when it cannot be read.
[[nodiscard]] std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path);
[[nodiscard]] std::string ReadFileText(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

}  // namespace klondike
