#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <variant>

#include "platform/nrbf/Graph.h"

namespace platform::nrbf {

// The greatest number of records on a path from any record down through the records it holds.
inline constexpr std::size_t kMaximumNesting = 64;

// Why a stream could not be decoded, and the byte offset at which decoding stopped.
struct ReadError {
  std::size_t offset = 0;
  // Names the offset and the fault, e.g. "byte 34: string length runs past the end of the data".
  std::string message;
};

// A decoded graph or the reason there is none.
class ReadResult {
 public:
  explicit ReadResult(Graph graph) : content_(std::move(graph)) {}
  explicit ReadResult(ReadError error) : content_(std::move(error)) {}

  [[nodiscard]] bool HasGraph() const { return std::holds_alternative<Graph>(content_); }
  // The graph, or null when decoding failed.
  [[nodiscard]] const Graph* graph() const { return std::get_if<Graph>(&content_); }
  // The failure, or null when decoding succeeded.
  [[nodiscard]] const ReadError* error() const { return std::get_if<ReadError>(&content_); }

 private:
  std::variant<Graph, ReadError> content_;
};

// Decodes one MS-NRBF stream: a header, records, and a MessageEnd that ends the data. The data is
// untrusted: any malformed, truncated, unsupported or trailing input gives an error, and so does
// a reference to an object the stream does not hold, a reference cycle, or records nested more
// than `kMaximumNesting` levels deep. Lengths and counts are checked against the bytes that are
// there before anything is allocated for them; an object array may therefore hold no more
// elements than the stream has bytes, even where runs of nulls would encode more. Decoding is
// strict: a boolean other than 0 or 1, a text that is not well-formed UTF-8, an object id,
// library id or member name used twice, and a record or reference that does not fit the type its
// member declares are errors as well. The graph's root is the record the header's RootId names.
//
// Supported records: the header, ClassWithId, SystemClassWithMembers, ClassWithMembers,
// SystemClassWithMembersAndTypes, ClassWithMembersAndTypes, BinaryObjectString,
// MemberPrimitiveTyped, MemberReference, ObjectNull, ObjectNullMultiple256 and
// ObjectNullMultiple (in object arrays), MessageEnd, BinaryLibrary, ArraySinglePrimitive,
// ArraySingleObject and ArraySingleString. Not supported: BinaryArray, method calls and returns,
// and the Char and Decimal primitives.
[[nodiscard]] ReadResult Read(std::span<const std::byte> bytes);

}  // namespace platform::nrbf
