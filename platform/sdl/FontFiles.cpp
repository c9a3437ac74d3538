#include "platform/sdl/FontFiles.h"

#include <future>
#include <map>
#include <memory>
#include <system_error>
#include <utility>

#include <fontconfig/fontconfig.h>

#include "platform/Assets.h"

namespace platform::sdl {
namespace {

struct FontconfigDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using PatternPointer = std::unique_ptr<FcPattern, FontconfigDeleter>;
using SharedConfig = std::shared_ptr<FcConfig>;

using FontKey = std::pair<std::string, FontWeight>;

std::optional<std::string> Match(FcConfig* config, const std::string& family, FontWeight weight) {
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

// fontconfig's configuration and font list, and the files of the fonts looked up as they were
// read: the default family's in both weights, which the first frame's texts and pictures use.
struct FontList {
  SharedConfig configuration;
  std::map<FontKey, std::optional<std::string>> found;
};

FontList ReadFontList() {
  FontList list{{FcInitLoadConfigAndFonts(), FontconfigDeleter{}}, {}};
  const std::string family = Font{}.family;
  for (const FontWeight weight : {FontWeight::Regular, FontWeight::Bold}) {
    list.found.emplace(FontKey{family, weight}, Match(list.configuration.get(), family, weight));
  }
  return list;
}

// A configuration of our own rather than fontconfig's process-wide one, which is never freed; read
// once, and freed when the program ends.
std::shared_future<FontList>& FontListBeingRead() {
  static std::shared_future<FontList> reading;
  return reading;
}

}  // namespace

void StartReadingFontList() {
  std::shared_future<FontList>& reading = FontListBeingRead();
  if (reading.valid()) {
    return;
  }
  try {
    reading = std::async(std::launch::async, ReadFontList).share();
  } catch (const std::system_error&) {
    // No thread to spare: the first look-up reads it.
    reading = std::async(std::launch::deferred, ReadFontList).share();
  }
}

std::optional<std::string> LocateFontFile(const std::string& family, FontWeight weight) {
  StartReadingFontList();
  const FontList& list = FontListBeingRead().get();
  if (const auto found = list.found.find({family, weight}); found != list.found.end()) {
    return found->second;
  }
  return Match(list.configuration.get(), family, weight);
}

}  // namespace platform::sdl
