/*
 * Builds a reduced copy of a state dump that compares equal whatever order its cards were in.
 */
#include "tests/support/DumpFields.h"

#include <algorithm>
#include <vector>

namespace klondike {

nlohmann::json FieldsWithCardsByName(const nlohmann::json& dump, std::initializer_list<const char*> keys) {
  nlohmann::json table;
  for (const char* key : keys) {
    // Each key must exist in the dump, since operator[] on a const object cannot insert it.
    table[key] = dump[key];
  }
  std::vector<nlohmann::json> cards(dump["cards"].begin(), dump["cards"].end());
  std::sort(cards.begin(), cards.end(),
            [](const nlohmann::json& first, const nlohmann::json& second) { return first["name"] < second["name"]; });
  table["cards"] = cards;
  return table;
}

}  // namespace klondike
