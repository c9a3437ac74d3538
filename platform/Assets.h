#pragma once

#include <string>

namespace platform {

// A picture is named; the front end paints or loads the picture of each name.
struct Picture {
  std::string name;
  friend bool operator==(const Picture&, const Picture&) = default;
  [[nodiscard]] bool IsNone() const { return name.empty(); }
};

// A sound clip is named; the front end synthesises or loads the clip of each name.
struct AudioClip {
  std::string name;
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
  [[nodiscard]] bool IsNone() const { return name.empty(); }
};

// A font by family and size in world units.
struct Font {
  std::string family = "DejaVu Sans";
  float size = 0.5F;
  bool bold = false;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
