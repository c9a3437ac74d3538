#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/nrbf/Types.h"

// The decoded form of an MS-NRBF object graph: records that own their values, with member
// references already resolved to the records they name.
namespace platform::nrbf {

struct Record;

// One fixed-size primitive. `bits` holds its little-endian bytes as an unsigned integer, so that
// every type can be read back by its size; the accessors give the common ones typed.
class PrimitiveValue {
 public:
  explicit PrimitiveValue(PrimitiveType type, std::uint64_t bits) : type_(type), bits_(bits) {}

  [[nodiscard]] PrimitiveType type() const { return type_; }
  [[nodiscard]] std::uint64_t bits() const { return bits_; }
  [[nodiscard]] std::optional<std::int32_t> AsInt32() const;
  [[nodiscard]] std::optional<bool> AsBoolean() const;

  friend bool operator==(const PrimitiveValue&, const PrimitiveValue&) = default;

 private:
  PrimitiveType type_;
  std::uint64_t bits_;
};

// A member or array element: null, a primitive, or a record of the same graph.
class Value {
 public:
  Value() = default;
  explicit Value(PrimitiveValue primitive) : content_(primitive) {}
  explicit Value(const Record& record) : content_(&record) {}

  [[nodiscard]] bool IsNull() const { return std::holds_alternative<std::monostate>(content_); }
  [[nodiscard]] const PrimitiveValue* AsPrimitive() const { return std::get_if<PrimitiveValue>(&content_); }
  [[nodiscard]] const Record* AsRecord() const {
    const auto* record = std::get_if<const Record*>(&content_);
    return record == nullptr ? nullptr : *record;
  }

 private:
  std::variant<std::monostate, PrimitiveValue, const Record*> content_;
};

// The metadata a class record carries, shared by the records that refer back to it.
struct ClassLayout {
  std::string name;
  // The BinaryLibrary the class comes from; none for a system class.
  std::optional<std::int32_t> libraryId;
  // Records without member type information declare every member as Object.
  bool hasMemberTypes = false;
  std::vector<MemberDeclaration> members;
};

struct ClassRecord {
  std::shared_ptr<const ClassLayout> layout;
  // One value per member, in declaration order.
  std::vector<Value> values;

  [[nodiscard]] const std::string& name() const { return layout->name; }
  // The value of the first member with this name; none when the class has no such member.
  [[nodiscard]] const Value* FindMember(std::string_view memberName) const;
};

struct StringRecord {
  std::string value;
};

struct PrimitiveArrayRecord {
  PrimitiveType elementType = PrimitiveType::Int32;
  std::vector<PrimitiveValue> elements;
};

// An ArraySingleObject or ArraySingleString record.
struct ObjectArrayRecord {
  enum class ElementKind { Object, String };
  ElementKind elementKind = ElementKind::Object;
  std::vector<Value> elements;
};

struct Record {
  std::int32_t objectId = 0;
  std::variant<ClassRecord, StringRecord, PrimitiveArrayRecord, ObjectArrayRecord> content;

  [[nodiscard]] const ClassRecord* AsClass() const { return std::get_if<ClassRecord>(&content); }
  [[nodiscard]] const StringRecord* AsString() const { return std::get_if<StringRecord>(&content); }
  [[nodiscard]] const PrimitiveArrayRecord* AsPrimitiveArray() const {
    return std::get_if<PrimitiveArrayRecord>(&content);
  }
  [[nodiscard]] const ObjectArrayRecord* AsObjectArray() const { return std::get_if<ObjectArrayRecord>(&content); }
};

// A decoded object graph. It owns its records; the graph a reader returns has no cycles.
class Graph {
 public:
  explicit Graph(std::vector<std::unique_ptr<Record>> records, std::unordered_map<std::int32_t, std::string> libraries,
                 const Record& root)
      : records_(std::move(records)), libraries_(std::move(libraries)), root_(&root) {}

  [[nodiscard]] const Record& root() const { return *root_; }
  // Every object record of the stream, in the order they were read.
  [[nodiscard]] const std::vector<std::unique_ptr<Record>>& records() const { return records_; }
  [[nodiscard]] const std::string* FindLibraryName(std::int32_t libraryId) const;

 private:
  std::vector<std::unique_ptr<Record>> records_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  const Record* root_;
};

}  // namespace platform::nrbf
