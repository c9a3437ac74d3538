#pragma once

#include <cstdint>
#include <string>
#include <utility>

// The enumerations and member type descriptions of the MS-NRBF binary object-graph format,
// shared by its reader and its writer.
namespace platform::nrbf {

// The first byte of every record.
enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// The kind of a class member, as declared in a class record's member type information.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The declared type of one class member. `primitiveType` applies to Primitive and
// PrimitiveArray members, `className` to SystemClass and Class members, `libraryId` to Class
// members only.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitiveType = PrimitiveType::Int32;
  std::string className;
  std::int32_t libraryId = 0;

  [[nodiscard]] static MemberType OfKind(BinaryType binaryType) {
    MemberType type;
    type.binaryType = binaryType;
    return type;
  }
  [[nodiscard]] static MemberType Primitive(PrimitiveType primitiveType) {
    MemberType type = OfKind(BinaryType::Primitive);
    type.primitiveType = primitiveType;
    return type;
  }
  [[nodiscard]] static MemberType PrimitiveArray(PrimitiveType elementType) {
    MemberType type = OfKind(BinaryType::PrimitiveArray);
    type.primitiveType = elementType;
    return type;
  }
  [[nodiscard]] static MemberType SystemClass(std::string name) {
    MemberType type = OfKind(BinaryType::SystemClass);
    type.className = std::move(name);
    return type;
  }
  [[nodiscard]] static MemberType Class(std::string name, std::int32_t libraryId) {
    MemberType type = OfKind(BinaryType::Class);
    type.className = std::move(name);
    type.libraryId = libraryId;
    return type;
  }

  friend bool operator==(const MemberType&, const MemberType&) = default;
};

struct MemberDeclaration {
  std::string name;
  MemberType type;

  friend bool operator==(const MemberDeclaration&, const MemberDeclaration&) = default;
};

}  // namespace platform::nrbf
