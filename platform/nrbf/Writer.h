#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/Types.h"

namespace platform::nrbf {

// Builds an MS-NRBF stream record by record, in the order the calls are made. The caller lays
// out the graph: after a class record come its member values in member order, a primitive
// member as a bare value (`WriteInt32`, `WriteBoolean`) and any other member as a record
// (`WriteMemberReference`, `WriteObjectNull`, or a nested record).
class Writer {
 public:
  // SerializedStreamHeader, format version 1.0.
  void WriteHeader(std::int32_t rootId, std::int32_t headerId = -1);
  void WriteBinaryLibrary(std::int32_t libraryId, std::string_view libraryName);
  void WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                     std::span<const MemberDeclaration> members, std::int32_t libraryId);
  void WriteSystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                           std::span<const MemberDeclaration> members);
  void WriteBinaryObjectString(std::int32_t objectId, std::string_view value);
  void WriteMemberReference(std::int32_t referencedId);
  void WriteObjectNull();
  // ArraySinglePrimitive of Int32.
  void WriteInt32Array(std::int32_t objectId, std::span<const std::int32_t> elements);
  void WriteMessageEnd();

  // Bare primitive values, for primitive members.
  void WriteInt32(std::int32_t value);
  void WriteBoolean(bool value);

  [[nodiscard]] const std::vector<std::byte>& bytes() const { return bytes_; }
  // Makes room for `size` bytes in all, so that writing them allocates once.
  void Reserve(std::size_t size) { bytes_.reserve(size); }
  // The bytes written, handed over: the writer is empty afterwards.
  [[nodiscard]] std::vector<std::byte> TakeBytes() { return std::move(bytes_); }

 private:
  void WriteRecordType(RecordType type);
  void WriteByte(std::uint8_t value);
  // A length-prefixed text: its UTF-8 byte length in 7-bit groups, lowest first, then the bytes.
  void WriteString(std::string_view text);
  void WriteClassInfo(std::int32_t objectId, std::string_view className, std::span<const MemberDeclaration> members);
  void WriteMemberTypes(std::span<const MemberDeclaration> members);

  std::vector<std::byte> bytes_;
};

}  // namespace platform::nrbf
