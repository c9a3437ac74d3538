#include "results/SaveSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Engine.h"
#include "results/PlayerRecordFile.h"

namespace klondike {
namespace {

// A save file is a few hundred bytes; anything far larger is not one of ours.
constexpr std::uintmax_t kLargestSaveFile = 1U << 20U;

bool WriteWholeFile(const std::string& path, const std::vector<std::byte>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace

std::string SaveSystem::PathOf(const platform::Engine& engine) { return engine.PersistentDataPath() + "/player.ord"; }

void SaveSystem::SavePlayer(platform::Engine& engine) {
  const std::string path = PathOf(engine);
  const std::vector<std::byte> bytes = EncodePlayerRecord(ScoreData::Capture());
  engine.log().Write(path);
  const std::string temporary = path + ".saving";
  std::error_code error;
  if (!WriteWholeFile(temporary, bytes)) {
    std::filesystem::remove(temporary, error);
    engine.log().Write("Cannot save the player record: " + temporary + " cannot be written");
    return;
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    engine.log().Write("Cannot save the player record: " + path + " cannot be replaced");
  }
}

std::optional<ScoreData> SaveSystem::LoadPlayer(platform::Engine& engine) {
  const std::string path = PathOf(engine);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestSaveFile) {
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  const std::vector<char> contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return DecodePlayerRecord(std::as_bytes(std::span(contents)));
}

}  // namespace klondike
