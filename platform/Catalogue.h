#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Lettering.h"
#include "platform/Pixels.h"

namespace platform {

// The picture the front end lays under the whole scene, filling the screen.
inline const std::string kBackdropPicture = "table";

// The game's pictures and sounds by name, registered by the game and made by whichever front end
// runs: a picture's painter gives its pixels at a size, a clip's recipe its samples at a rate.
class Catalogue {
 public:
  // Pixels of the picture at the size, lettered with the front end's font; no pixels when it
  // cannot be painted.
  using Painter = std::function<Pixels(int widthPixels, int heightPixels, Lettering& lettering)>;
  // The clip as interleaved 16-bit stereo samples (left, right) at the sample rate.
  using Recipe = std::function<std::vector<std::int16_t>(int sampleRate)>;

  // A name registered again replaces the painter or recipe it had.
  void AddPicture(const std::string& name, Painter painter);
  void AddClip(const std::string& name, Recipe recipe);
  // The picture the front end shows as the program's own icon.
  void SetIconPicture(const std::string& name) { iconPicture_ = name; }

  [[nodiscard]] bool HasPicture(const std::string& name) const { return painters_.contains(name); }
  [[nodiscard]] bool HasClip(const std::string& name) const { return recipes_.contains(name); }
  [[nodiscard]] const std::string& iconPicture() const { return iconPicture_; }

  // No pixels for a name that has no painter, or for a size without area.
  [[nodiscard]] Pixels Paint(const std::string& name, int widthPixels, int heightPixels, Lettering& lettering) const;
  // No samples for a name that has no recipe.
  [[nodiscard]] std::vector<std::int16_t> Synthesize(const std::string& name, int sampleRate) const;

 private:
  std::map<std::string, Painter> painters_;
  std::map<std::string, Recipe> recipes_;
  std::string iconPicture_;
};

}  // namespace platform
