/*
 * Keeps painters and recipes in separate maps, so a picture and a clip may share a name. Each
 * request runs the stored function again; no result is kept here.
 */
#include "platform/Catalogue.h"

namespace platform {

void Catalogue::AddPicture(const std::string& name, Painter painter) { painters_[name] = std::move(painter); }

void Catalogue::AddClip(const std::string& name, Recipe recipe) { recipes_[name] = std::move(recipe); }

Pixels Catalogue::Paint(const std::string& name, int widthPixels, int heightPixels, Lettering& lettering) const {
  const auto found = painters_.find(name);
  // Checked here, so that no painter meets a side of zero or less.
  if (found == painters_.end() || widthPixels <= 0 || heightPixels <= 0) {
    return {};
  }
  return found->second(widthPixels, heightPixels, lettering);
}

std::vector<std::int16_t> Catalogue::Synthesize(const std::string& name, int sampleRate) const {
  const auto found = recipes_.find(name);
  return found == recipes_.end() ? std::vector<std::int16_t>{} : found->second(sampleRate);
}

}  // namespace platform
