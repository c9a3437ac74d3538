#include "platform/sdl/FontFiles.h"

#include <future>
#include <memory>
#include <system_error>

#include <fontconfig/fontconfig.h>

namespace platform::sdl {
namespace {

struct FontconfigDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using PatternPointer = std::unique_ptr<FcPattern, FontconfigDeleter>;
using SharedConfig = std::shared_ptr<FcConfig>;

SharedConfig ReadConfiguration() { return {FcInitLoadConfigAndFonts(), FontconfigDeleter{}}; }

// A configuration of our own rather than fontconfig's process-wide one, which is never freed; read
// once, and freed when the program ends.
std::shared_future<SharedConfig>& ConfigurationBeingRead() {
  static std::shared_future<SharedConfig> reading;
  return reading;
}

FcConfig* Configuration() {
  StartReadingFontList();
  return ConfigurationBeingRead().get().get();
}

}  // namespace

void StartReadingFontList() {
  std::shared_future<SharedConfig>& reading = ConfigurationBeingRead();
  if (reading.valid()) {
    return;
  }
  try {
    reading = std::async(std::launch::async, ReadConfiguration).share();
  } catch (const std::system_error&) {
    // No thread to spare: the first look-up reads it.
    reading = std::async(std::launch::deferred, ReadConfiguration).share();
  }
}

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
