#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace klondike {

// The named fields of a state dump, and its cards sorted by name: a rebuilt table makes its card
// objects in another order, which is no difference a player sees.
[[nodiscard]] nlohmann::json FieldsWithCardsByName(const nlohmann::json& dump, std::initializer_list<const char*> keys);

}  // namespace klondike
