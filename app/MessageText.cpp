/*
 * Makes outside text fit to stand in a one-line message: QuotedForMessage cuts it with Shortened,
 * then passes the kept bytes through AppendShown one by one, and adds the full length when
 * something was cut.
 */
#include "app/MessageText.h"

#include <array>

namespace klondike {
namespace {

constexpr std::size_t kMostQuotedBytes = 40;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

bool IsControlByte(char byte) {
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20U || code == 0x7FU;
}

// The first bytes of the text, ending before a character that would be cut in two.
std::string_view Shortened(std::string_view text) {
  if (text.size() <= kMostQuotedBytes) {
    return text;
  }
  std::size_t end = kMostQuotedBytes;
  // The index is valid because the text is longer than the limit. If a two-byte character fills
  // bytes 39 and 40, the cut moves back from 40 to 39.
  while (end > 0 && IsContinuationByte(text[end])) {
    --end;
  }
  return text.substr(0, end);
}

void AppendShown(char byte, std::string& out) {
  if (!IsControlByte(byte)) {
    out += byte;
    return;
  }
  constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  const auto code = static_cast<unsigned char>(byte);
  out += "\\x";
  // High half first, so a newline becomes \x0A.
  out += kHexDigits[code >> 4U];
  out += kHexDigits[code & 0x0FU];
}

}  // namespace

std::string QuotedForMessage(std::string_view text) {
  const std::string_view shown = Shortened(text);
  std::string quoted = "'";
  for (const char byte : shown) {
    AppendShown(byte, quoted);
  }
  quoted += "'";
  if (shown.size() < text.size()) {
    quoted += "... (" + std::to_string(text.size()) + " bytes)";
  }
  return quoted;
}

}  // namespace klondike
