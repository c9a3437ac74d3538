/*
 * Feeds arbitrary bytes to the record reader and, when it returns a graph, walks every record in
 * it. SumGraph goes through the records by kind and hands lists of values to SumValues. The sums
 * mean nothing in themselves; they make the walk touch the decoded data.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/nrbf/Reader.h"

namespace {

using platform::nrbf::Value;

// Reads every value of every decoded record, so that a graph holding more or less than it
// claims shows up as a sanitizer report.
std::uint64_t SumValues(const std::vector<Value>& values) {
  // Unsigned, so a sum that overflows wraps round with defined behaviour.
  std::uint64_t sum = 0;
  for (const Value& value : values) {
    if (const auto* primitive = value.AsPrimitive()) {
      sum += primitive->bits();
    } else if (const auto* record = value.AsRecord()) {
      // A reference adds just the id of its record and is not followed, so records that refer to
      // each other cause no endless walk.
      sum += static_cast<std::uint32_t>(record->objectId);
    }
  }
  return sum;
}

std::uint64_t SumGraph(const platform::nrbf::Graph& graph) {
  std::uint64_t sum = 0;
  for (const auto& record : graph.records()) {
    if (const auto* classRecord = record->AsClass()) {
      sum += SumValues(classRecord->values) + classRecord->layout->members.size();
    } else if (const auto* array = record->AsObjectArray()) {
      sum += SumValues(array->elements);
    } else if (const auto* primitives = record->AsPrimitiveArray()) {
      for (const auto& element : primitives->elements) {
        sum += element.bits();
      }
    } else if (const auto* string = record->AsString()) {
      sum += string->value.size();
    }
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
  const platform::nrbf::ReadResult result = platform::nrbf::Read(bytes);
  // Input that yields no graph is an ordinary outcome and ends the run normally.
  if (const platform::nrbf::Graph* graph = result.graph()) {
    static_cast<void>(SumGraph(*graph));
  }
  return 0;
}
