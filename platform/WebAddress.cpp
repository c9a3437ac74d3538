/*
 * Builds file addresses and decides which addresses may be opened. Both halves share one set of
 * unreserved characters, so a name the check accepts is one that encoding leaves unchanged. The
 * check refuses unprintable bytes first, then accepts web schemes, then tries the game's own
 * directory.
 */
#include "platform/WebAddress.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

// Takes an unsigned char because std::isalnum is undefined for the negative values a plain char
// may hold.
bool IsUnreserved(unsigned char character) {
  return std::isalnum(character) != 0 || character == '-' || character == '.' || character == '_' ||
         character == '~';
}

std::string PercentEncoded(std::string_view path) {
  constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string encoded;
  for (const char byte : path) {
    const auto character = static_cast<unsigned char>(byte);
    if (IsUnreserved(character) || character == '/') {
      encoded.push_back(byte);
    } else {
      encoded.push_back('%');
      // High half first: a space, 0x20, becomes %20, and a percent sign becomes %25.
      encoded.push_back(kHexDigits[character >> 4U]);
      encoded.push_back(kHexDigits[character & 0xFU]);
    }
  }
  return encoded;
}

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerCasePrefix) {
  return text.size() >= lowerCasePrefix.size() &&
         std::equal(lowerCasePrefix.begin(), lowerCasePrefix.end(), text.begin(), [](char prefix, char character) {
           return std::tolower(static_cast<unsigned char>(character)) == prefix;
         });
}

bool IsPrintable(std::string_view url) {
  return std::all_of(url.begin(), url.end(), [](char character) {
    return static_cast<unsigned char>(character) > ' ' && static_cast<unsigned char>(character) < 0x7F;
  });
}

// Without a slash, a percent sign or a leading dot, the name cannot step into another folder.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char character) {
    return IsUnreserved(static_cast<unsigned char>(character));
  });
}

}  // namespace

std::string FileAddress(std::string_view directory, std::string_view fileName) {
  std::string path(directory);
  if (path.empty() || path.back() != '/') {
    path.push_back('/');
  }
  path.append(fileName);
  return "file://" + PercentEncoded(path);
}

bool IsOpenableAddress(std::string_view url, std::string_view ownDirectoryAddress) {
  if (!IsPrintable(url)) {
    return false;
  }
  if (StartsWithIgnoringCase(url, "https://") || StartsWithIgnoringCase(url, "http://")) {
    return true;
  }
  return !ownDirectoryAddress.empty() && ownDirectoryAddress.back() == '/' && url.size() > ownDirectoryAddress.size() && url.substr(0, ownDirectoryAddress.size()) == ownDirectoryAddress &&
         IsPlainFileName(url.substr(ownDirectoryAddress.size()));
}

}  // namespace platform
