#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Graph.h"

namespace nrbf_test {

// The bytes of a file of the shared save-file test data.
[[nodiscard]] std::vector<std::byte> ReadSaveTestFile(std::string_view fileName);

// The save-file test vectors that decode to a graph, whatever their root class.
[[nodiscard]] std::vector<std::string> SaveTestFileNames();

// Raw stream bytes for hand-made, often malformed, input.
class ByteBuilder {
 public:
  ByteBuilder& Byte(std::uint8_t value);
  ByteBuilder& Int32(std::int32_t value);
  // A text with a one-byte length prefix.
  ByteBuilder& Text(std::string_view text);
  template <class Enumeration>
  ByteBuilder& Code(Enumeration value) {
    return Byte(static_cast<std::uint8_t>(value));
  }

  ByteBuilder& Header(std::int32_t rootId);
  ByteBuilder& Library(std::int32_t libraryId, std::string_view name);
  // A SystemClassWithMembersAndTypes "Holder" with the one member "item"; a Primitive or
  // PrimitiveArray member takes its primitive type.
  ByteBuilder& OneMemberClass(std::int32_t objectId, platform::nrbf::BinaryType type,
                              platform::nrbf::PrimitiveType primitiveType = platform::nrbf::PrimitiveType::Int32);
  // A SystemClassWithMembers "Holder" up to its member names.
  ByteBuilder& UntypedClassHead(std::int32_t objectId, std::int32_t memberCount);
  // An ArraySinglePrimitive, ArraySingleObject or ArraySingleString up to its element type or
  // its elements.
  ByteBuilder& ArrayHead(platform::nrbf::RecordType arrayType, std::int32_t objectId, std::int32_t length);
  // A record of the class whose layout the class record `metadataId` declared.
  ByteBuilder& ClassWithId(std::int32_t objectId, std::int32_t metadataId);
  ByteBuilder& String(std::int32_t objectId, std::string_view text);
  ByteBuilder& Reference(std::int32_t objectId);
  ByteBuilder& Null();
  ByteBuilder& End();

  [[nodiscard]] const std::vector<std::byte>& bytes() const { return bytes_; }

 private:
  std::vector<std::byte> bytes_;
};

// Everything a graph holds from its root down except primitive values: record kinds, object
// ids, class, member and library names, member types, array lengths, texts and nulls. Fails the
// running test if the graph is deeper than the reader allows.
[[nodiscard]] std::string DescribeShape(const platform::nrbf::Graph& graph);

}  // namespace nrbf_test
