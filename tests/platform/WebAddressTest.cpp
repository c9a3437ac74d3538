/*
 * Pins down how a file path becomes a file address and which addresses may be opened. The second
 * test builds its prefix with the function the first one checks, then compares a table of
 * addresses with the expected answers.
 */
#include "platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(WebAddress, AFileAddressEncodesEveryByteThatCouldChangeWhatItNames) {
  EXPECT_EQ(FileAddress("/opt/klondike", "privacy.html"), "file:///opt/klondike/privacy.html");
  EXPECT_EQ(FileAddress("/opt/klondike/", "privacy.html"), "file:///opt/klondike/privacy.html");
  // The slashes stay as separators, while space, #, ? and % become %20, %23, %3F and %25; left
  // bare, the # or ? would end the path early.
  EXPECT_EQ(FileAddress("/home/a b/#1?x%", "privacy.html"), "file:///home/a%20b/%231%3Fx%25/privacy.html");
  EXPECT_EQ(FileAddress("/d\xC3\xA9j\xC3\xA0", "p.html"), "file:///d%C3%A9j%C3%A0/p.html");
}

TEST(WebAddress, OnlyWebAddressesAndTheGamesOwnPagesMayBeOpened) {
  const std::string own = FileAddress("/opt/klondike", "");
  // The refused file addresses that begin with the game's own prefix show that a matching prefix
  // is not enough.
  const std::vector<std::pair<std::string, bool>> cases{
      {"https://klondike-patience.example/rate", true},
      {"http://example.com/a?b=c#d", true},
      {"HTTPS://EXAMPLE.COM", true},
      {own + "privacy.html", true},
      {"file:///etc/passwd", false},
      {own + "../secret.html", false},
      {own + "pages/privacy.html", false},
      {own + ".hidden.html", false},
      {own, false},
      {"javascript:alert(1)", false},
      {"-https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\x7F", false},
      {"mailto:someone@example.com", false},
      {"", false},
  };
  for (const auto& [url, openable] : cases) {
    EXPECT_EQ(IsOpenableAddress(url, own), openable) << url;
  }
  EXPECT_FALSE(IsOpenableAddress("file:///privacy.html", "")) << "no directory of its own opens no file";
}

}  // namespace
}  // namespace platform
