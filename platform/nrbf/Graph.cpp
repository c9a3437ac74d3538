/*
 * Lookups answer a wrong type or an absent entry with an empty optional or null, and convert
 * nothing between primitive types.
 */
#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

std::optional<std::int32_t> PrimitiveValue::AsInt32() const {
  if (type_ != PrimitiveType::Int32) {
    return std::nullopt;
  }
  // Only the low 32 bits count, so 0xFFFFFFFF reads as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits_));
}

std::optional<bool> PrimitiveValue::AsBoolean() const {
  if (type_ != PrimitiveType::Boolean) {
    return std::nullopt;
  }
  return bits_ != 0;
}

const Value* ClassRecord::FindMember(std::string_view memberName) const {
  // Bounded by both lists, so a member without a value yields null.
  for (std::size_t index = 0; index < layout->members.size() && index < values.size(); ++index) {
    if (layout->members[index].name == memberName) {
      return &values[index];
    }
  }
  return nullptr;
}

const std::string* Graph::FindLibraryName(std::int32_t libraryId) const {
  const auto found = libraries_.find(libraryId);
  return found == libraries_.end() ? nullptr : &found->second;
}

}  // namespace platform::nrbf
