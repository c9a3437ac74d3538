#include "platform/sdl/FontFiles.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace platform::sdl {
namespace {

struct FontconfigDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using PatternPointer = std::unique_ptr<FcPattern, FontconfigDeleter>;
using ConfigPointer = std::unique_ptr<FcConfig, FontconfigDeleter>;

// A configuration of our own rather than fontconfig's process-wide one, which is never freed; loaded
// once, at the first look-up, as reading it takes milliseconds, and freed when the program ends.
FcConfig* Configuration() {
  static const ConfigPointer config(FcInitLoadConfigAndFonts());
  return config.get();
}

}  // namespace

std::optional<std::string> LocateFontFile(const std::string& family, FontWeight weight) {
  FcConfig* config = Configuration();
  const PatternPointer pattern(FcPatternCreate());
  if (config == nullptr || !pattern) {
    return std::nullopt;
  }
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const PatternPointer match(FcFontMatch(config, pattern.get(), &result));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace platform::sdl
