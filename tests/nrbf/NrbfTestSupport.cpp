/*
 * Supplies the reader tests with input and with a way to compare results. ByteBuilder appends
 * records byte by byte and checks nothing about their order, ids or counts, so callers can produce
 * broken streams on purpose. The describing functions walk a decoded graph from its root, calling
 * each other for records and values, and add to one shared string. File access goes through one
 * directory below the test data path.
 */
#include "tests/nrbf/NrbfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/nrbf/Reader.h"
#include "tests/support/FileBytes.h"

namespace nrbf_test {

namespace {

using platform::nrbf::Graph;
using platform::nrbf::Record;
using platform::nrbf::Value;

// The path comes from a macro that the build has to define as a string.
std::filesystem::path SaveTestDataDirectory() { return std::filesystem::path(KLONDIKE_TESTDATA_DIR) / "save"; }

// Declared ahead because records hold values and values hold records, so the two functions call
// each other.
void DescribeValue(const Graph& graph, const Value& value, std::size_t depth, std::string& shape);

// Returns nothing and appends to `shape`, since a fatal gtest assertion needs a void function. On
// failure it leaves only this call, which stops the walk from going deeper while the callers
// finish their own text.
void DescribeRecord(const Graph& graph, const Record& record, std::size_t depth, std::string& shape) {
  ASSERT_LE(depth, platform::nrbf::kMaximumNesting);
  shape += "#" + std::to_string(record.objectId) + " ";
  if (const auto* classRecord = record.AsClass()) {
    const auto& layout = *classRecord->layout;
    shape += "class " + layout.name;
    if (layout.libraryId) {
      const std::string* libraryName = graph.FindLibraryName(*layout.libraryId);
      // An id without a known name shows as a question mark, which keeps it apart from a class
      // with no library at all.
      shape += " from " + (libraryName == nullptr ? std::string("?") : *libraryName);
    }
    shape += " {";
    for (std::size_t index = 0; index < layout.members.size(); ++index) {
      const auto& member = layout.members[index];
      shape += " " + member.name + ":" + std::to_string(static_cast<int>(member.type.binaryType)) + "/" +
               std::to_string(static_cast<int>(member.type.primitiveType)) + "/" + member.type.className + "=";
      // Values are matched to members by position alone. The depth is passed on unchanged; it
      // grows only when a value turns out to be a record.
      DescribeValue(graph, classRecord->values[index], depth, shape);
    }
    shape += " }";
  } else if (const auto* string = record.AsString()) {
    shape += "\"" + string->value + "\"";
  } else if (const auto* primitiveArray = record.AsPrimitiveArray()) {
    // Only the length and the element type are written, so two arrays that differ just in their
    // numbers look the same.
    shape += "array of " + std::to_string(primitiveArray->elements.size()) + " of type " +
             std::to_string(static_cast<int>(primitiveArray->elementType));
  } else if (const auto* objectArray = record.AsObjectArray()) {
    shape += "array [";
    for (const Value& element : objectArray->elements) {
      shape += " ";
      DescribeValue(graph, element, depth, shape);
    }
    shape += " ]";
  }
}

// Null is tested first and primitives next, so whatever remains is a record. With the root at
// depth 1, a list in one of its members is at depth 2 and the array inside that list at depth 3.
void DescribeValue(const Graph& graph, const Value& value, std::size_t depth, std::string& shape) {
  if (value.IsNull()) {
    shape += "null";
  } else if (const auto* primitive = value.AsPrimitive()) {
    shape += "primitive " + std::to_string(static_cast<int>(primitive->type()));
  } else {
    shape += "(";
    DescribeRecord(graph, *value.AsRecord(), depth + 1, shape);
    shape += ")";
  }
}

}  // namespace

std::vector<std::byte> ReadSaveTestFile(std::string_view fileName) {
  const std::filesystem::path path = SaveTestDataDirectory() / fileName;
  // This check does not end the function, which has to return a value, so the read is attempted
  // even after a failure.
  EXPECT_TRUE(std::filesystem::is_regular_file(path)) << "cannot open " << fileName;
  return klondike::ReadFileBytes(path);
}

// The damage tests decode each file listed here once for every shorter length and five times for
// every byte, so a large file would slow them down considerably.
std::vector<std::string> SaveTestFileNames() {
  return {"mode3_times65_200.bin", "mode1_empty_list.bin", "grown_list_capacity4.bin", "other_root_class.bin"};
}

ByteBuilder& ByteBuilder::Byte(std::uint8_t value) {
  bytes_.push_back(static_cast<std::byte>(value));
  return *this;
}

// Writes the lowest byte first: 2147483647 becomes FF FF FF 7F. The shifts work on the unsigned
// value, so -1 gives four FF bytes.
ByteBuilder& ByteBuilder::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) {
    Byte(static_cast<std::uint8_t>(bits >> shift));
  }
  return *this;
}

ByteBuilder& ByteBuilder::Text(std::string_view text) {
  // Longer prefixes have to be written by hand with Byte.
  EXPECT_LT(text.size(), 0x80U) << "a one-byte length prefix holds at most 127";
  Byte(static_cast<std::uint8_t>(text.size()));
  for (const char character : text) {
    Byte(static_cast<std::uint8_t>(character));
  }
  return *this;
}

// After the root id come the header id -1 and the format version, major 1 and minor 0.
ByteBuilder& ByteBuilder::Header(std::int32_t rootId) {
  return Code(platform::nrbf::RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
}

ByteBuilder& ByteBuilder::Library(std::int32_t libraryId, std::string_view name) {
  return Code(platform::nrbf::RecordType::BinaryLibrary).Int32(libraryId).Text(name);
}

// Stops after the type information, so the next bytes the caller writes are the value of the
// member.
ByteBuilder& ByteBuilder::OneMemberClass(std::int32_t objectId, platform::nrbf::BinaryType type,
                                         platform::nrbf::PrimitiveType primitiveType) {
  using platform::nrbf::BinaryType;
  Code(platform::nrbf::RecordType::SystemClassWithMembersAndTypes).Int32(objectId).Text("Holder").Int32(1);
  Text("item").Code(type);
  if (type == BinaryType::Primitive || type == BinaryType::PrimitiveArray) {
    Code(primitiveType);
  }
  return *this;
}

// The count is written as given, even when it is negative or no names follow.
ByteBuilder& ByteBuilder::UntypedClassHead(std::int32_t objectId, std::int32_t memberCount) {
  return Code(platform::nrbf::RecordType::SystemClassWithMembers).Int32(objectId).Text("Holder").Int32(memberCount);
}

ByteBuilder& ByteBuilder::ArrayHead(platform::nrbf::RecordType arrayType, std::int32_t objectId, std::int32_t length) {
  return Code(arrayType).Int32(objectId).Int32(length);
}

ByteBuilder& ByteBuilder::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  return Code(platform::nrbf::RecordType::ClassWithId).Int32(objectId).Int32(metadataId);
}

ByteBuilder& ByteBuilder::String(std::int32_t objectId, std::string_view text) {
  return Code(platform::nrbf::RecordType::BinaryObjectString).Int32(objectId).Text(text);
}

ByteBuilder& ByteBuilder::Reference(std::int32_t objectId) {
  return Code(platform::nrbf::RecordType::MemberReference).Int32(objectId);
}

ByteBuilder& ByteBuilder::Null() { return Code(platform::nrbf::RecordType::ObjectNull); }

ByteBuilder& ByteBuilder::End() { return Code(platform::nrbf::RecordType::MessageEnd); }

// The root counts as depth 1, so a chain of exactly the permitted number of records still passes.
std::string DescribeShape(const Graph& graph) {
  std::string shape;
  DescribeRecord(graph, graph.root(), 1, shape);
  return shape;
}

}  // namespace nrbf_test
