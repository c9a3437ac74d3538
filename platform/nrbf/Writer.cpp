/*
 * Appends MS-NRBF records to one growing byte buffer, with nothing written back or patched later.
 * Each public record method writes its type byte first and then its fields in the order the format
 * fixes. Both class records share the same two helpers, one for names and one for types, and all
 * text and numbers end in the same few primitive writers. Nothing here checks ids or the order of
 * calls, so a well-formed graph depends on the caller.
 */
#include "platform/nrbf/Writer.h"

#include <array>
#include <cassert>
#include <limits>

namespace platform::nrbf {

namespace {

constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

// The format stores lengths and counts as signed 32-bit integers, so a size must not exceed
// 2147483647; the assertion states that precondition.
std::int32_t CountOf(std::size_t size) {
  assert(size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
  return static_cast<std::int32_t>(size);
}

}  // namespace

// The header is 17 bytes: the record type and four 32-bit integers.
void Writer::WriteHeader(std::int32_t rootId, std::int32_t headerId) {
  WriteRecordType(RecordType::SerializedStreamHeader);
  WriteInt32(rootId);
  WriteInt32(headerId);
  WriteInt32(kMajorVersion);
  WriteInt32(kMinorVersion);
}

void Writer::WriteBinaryLibrary(std::int32_t libraryId, std::string_view libraryName) {
  WriteRecordType(RecordType::BinaryLibrary);
  WriteInt32(libraryId);
  WriteString(libraryName);
}

// The library id comes after the member types, and the member values are then left to the caller.
// `libraryId` has to match the id given to `WriteBinaryLibrary`.
void Writer::WriteClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                           std::span<const MemberDeclaration> members, std::int32_t libraryId) {
  WriteRecordType(RecordType::ClassWithMembersAndTypes);
  WriteClassInfo(objectId, className, members);
  WriteMemberTypes(members);
  WriteInt32(libraryId);
}

void Writer::WriteSystemClassWithMembersAndTypes(std::int32_t objectId, std::string_view className,
                                                 std::span<const MemberDeclaration> members) {
  WriteRecordType(RecordType::SystemClassWithMembersAndTypes);
  WriteClassInfo(objectId, className, members);
  WriteMemberTypes(members);
}

void Writer::WriteBinaryObjectString(std::int32_t objectId, std::string_view value) {
  WriteRecordType(RecordType::BinaryObjectString);
  WriteInt32(objectId);
  WriteString(value);
}

void Writer::WriteMemberReference(std::int32_t referencedId) {
  WriteRecordType(RecordType::MemberReference);
  WriteInt32(referencedId);
}

void Writer::WriteObjectNull() { WriteRecordType(RecordType::ObjectNull); }

// The elements follow as bare values because the single type byte covers them all. An empty span
// gives a count of 0 and no elements.
void Writer::WriteInt32Array(std::int32_t objectId, std::span<const std::int32_t> elements) {
  WriteRecordType(RecordType::ArraySinglePrimitive);
  WriteInt32(objectId);
  WriteInt32(CountOf(elements.size()));
  WriteByte(static_cast<std::uint8_t>(PrimitiveType::Int32));
  for (const std::int32_t element : elements) {
    WriteInt32(element);
  }
}

void Writer::WriteMessageEnd() { WriteRecordType(RecordType::MessageEnd); }

// Shifting unsigned bits fixes the byte order whatever the host's own is: 258 becomes 02 01 00 00,
// and -1 becomes four FF bytes.
void Writer::WriteInt32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::array<std::byte, 4> littleEndian{static_cast<std::byte>(bits), static_cast<std::byte>(bits >> 8),
                                              static_cast<std::byte>(bits >> 16), static_cast<std::byte>(bits >> 24)};
  bytes_.insert(bytes_.end(), littleEndian.begin(), littleEndian.end());
}

void Writer::WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }

void Writer::WriteRecordType(RecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }

void Writer::WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<std::byte>(value)); }

void Writer::WriteString(std::string_view text) {
  auto length = static_cast<std::uint32_t>(CountOf(text.size()));
  // The high bit tells the reader that another length byte follows. A length of 300 gives AC, then
  // 02; lengths below 128, zero included, take one byte.
  while (length >= 0x80) {
    WriteByte(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  WriteByte(static_cast<std::uint8_t>(length));
  const auto* first = reinterpret_cast<const std::byte*>(text.data());
  bytes_.insert(bytes_.end(), first, first + text.size());
}

void Writer::WriteClassInfo(std::int32_t objectId, std::string_view className,
                            std::span<const MemberDeclaration> members) {
  WriteInt32(objectId);
  WriteString(className);
  WriteInt32(CountOf(members.size()));
  for (const MemberDeclaration& member : members) {
    WriteString(member.name);
  }
}

// The kinds of all members come first and the extra details only afterwards, hence two passes. An
// Int32 member followed by a String member gives 0, 1 and then 8.
void Writer::WriteMemberTypes(std::span<const MemberDeclaration> members) {
  for (const MemberDeclaration& member : members) {
    WriteByte(static_cast<std::uint8_t>(member.type.binaryType));
  }
  for (const MemberDeclaration& member : members) {
    switch (member.type.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        WriteByte(static_cast<std::uint8_t>(member.type.primitiveType));
        break;
      case BinaryType::SystemClass:
        WriteString(member.type.className);
        break;
      case BinaryType::Class:
        WriteString(member.type.className);
        WriteInt32(member.type.libraryId);
        break;
      // These kinds have no extra details, so nothing is written for them and the next member's
      // details follow directly.
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray:
        break;
    }
  }
}

}  // namespace platform::nrbf
