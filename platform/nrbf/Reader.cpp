/*
 * Turns a byte span holding one MS-NRBF stream into a graph of records, or into the first fault
 * met with its byte offset. Read gives the span to a one-use GraphDecoder, which pulls fields
 * through a ByteReader that holds on to its first error, so a chain of reads can be checked once
 * at its end. Each record is stored with unfilled value slots, which are then filled from a stack
 * whose top is the innermost unfinished record. References are only noted at that stage, since
 * they may name records that come later. Once MessageEnd is met with nothing pending, Link fills
 * them in, checks nesting and cycles, and looks up the root.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace platform::nrbf {

namespace {

constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
// Where the header's RootId lies, after the record type byte.
constexpr std::size_t kRootIdOffset = 1;
// A length prefix holds at most 31 bits, 7 per byte, so its fifth byte is its last and holds
// at most 3 bits.
constexpr int kMaximumLengthPrefixBytes = 5;
constexpr std::uint8_t kLastLengthPrefixByteLimit = 0x07;

// Both constants need static lifetime: PendingValues and PendingReference keep their addresses
// until Link has run.
const MemberType kAnyObject = MemberType::OfKind(BinaryType::Object);
const MemberType kAnyString = MemberType::OfKind(BinaryType::String);

bool IsUtf8ContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Well-formed UTF-8 only: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t index = 0;
  while (index < text.size()) {
    const auto lead = static_cast<unsigned char>(text[index]);
    std::size_t length = 0;
    unsigned char secondMinimum = 0x80;
    unsigned char secondMaximum = 0xBF;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // Leads 0xC0 and 0xC1 are left out because they could only encode values below 0x80, which
      // fit in one byte. Lone continuation bytes, 0x80 to 0xBF, fall through to the rejecting
      // branch too.
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // E0 9F BF would be U+07FF, which fits in two bytes, so the second byte must start at 0xA0.
      secondMinimum = lead == 0xE0 ? 0xA0 : 0x80;
      // ED A0 80 would be U+D800, the first surrogate, so after 0xED the second byte ends at 0x9F.
      secondMaximum = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // F0 8F BF BF would be U+FFFF, which fits in three bytes; F4 90 80 80 would be U+110000, one
      // past the last code point.
      secondMinimum = lead == 0xF0 ? 0x90 : 0x80;
      secondMaximum = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    // Must come before the continuation bytes are indexed. The subtraction cannot wrap, as the
    // loop condition keeps index below the size.
    if (text.size() - index < length) {
      return false;
    }
    if (length > 1) {
      const auto second = static_cast<unsigned char>(text[index + 1]);
      if (second < secondMinimum || second > secondMaximum) {
        return false;
      }
      for (std::size_t next = 2; next < length; ++next) {
        if (!IsUtf8ContinuationByte(static_cast<unsigned char>(text[index + next]))) {
          return false;
        }
      }
    }
    index += length;
  }
  return true;
}

// The encoded size of a primitive, or none for the types this reader does not decode (Char and
// Decimal have variable sizes; Null and String are not primitives of a member or an array).
std::optional<std::size_t> FixedSizeOf(PrimitiveType type) {
  // ReadPrimitiveType uses an empty result to reject a type, so adding a size here also makes that
  // type acceptable in members, arrays and typed values.
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    case PrimitiveType::Char:
    case PrimitiveType::Decimal:
    case PrimitiveType::Null:
    case PrimitiveType::String:
      return std::nullopt;
  }
  return std::nullopt;
}

// Whether a record may stand where a member of type `expected` is declared.
bool IsAcceptedBy(const MemberType& expected, const Record& record) {
  // Compares the kind of record only: any class record fits a class member, and the declared class
  // name and library id are not consulted. Only primitive arrays are also matched on their element
  // type.
  switch (expected.binaryType) {
    case BinaryType::Object:
      return true;
    case BinaryType::String:
      return record.AsString() != nullptr;
    case BinaryType::SystemClass:
    case BinaryType::Class:
      return record.AsClass() != nullptr;
    case BinaryType::ObjectArray:
      return record.AsObjectArray() != nullptr &&
             record.AsObjectArray()->elementKind == ObjectArrayRecord::ElementKind::Object;
    case BinaryType::StringArray:
      return record.AsObjectArray() != nullptr &&
             record.AsObjectArray()->elementKind == ObjectArrayRecord::ElementKind::String;
    case BinaryType::PrimitiveArray:
      return record.AsPrimitiveArray() != nullptr && record.AsPrimitiveArray()->elementType == expected.primitiveType;
    // ReadNextValue takes primitive members straight from the bytes, with no record around them,
    // so no record can fill such a slot.
    case BinaryType::Primitive:
      return false;
  }
  return false;
}

// The values through which a record refers to other records.
const std::vector<Value>* HeldValues(const Record& record) {
  // Strings and primitive arrays give null here, which makes them leaves for the walk in
  // CheckNesting.
  if (const ClassRecord* classRecord = record.AsClass()) {
    return &classRecord->values;
  }
  if (const ObjectArrayRecord* array = record.AsObjectArray()) {
    return &array->elements;
  }
  return nullptr;
}

// Reads little-endian fields from the data. The first failure is kept; after it every read
// gives zero or an empty text and moves nowhere, so callers may check once per decision.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  [[nodiscard]] bool HasFailed() const { return error_.has_value(); }
  [[nodiscard]] std::size_t offset() const { return offset_; }
  // Cannot wrap, because offset_ moves forward only after HasRoom has agreed. It is 0 after a
  // failure, which also turns limits taken from it into 0.
  [[nodiscard]] std::size_t remaining() const { return bytes_.size() - offset_; }
  // Call only after a failure, and once: it dereferences the stored error and moves it out.
  [[nodiscard]] ReadError TakeError() { return std::move(*error_); }

  void FailAt(std::size_t offset, std::string_view fault) {
    // A later fault is dropped, so callers may report a follow-up problem without hiding the first
    // cause. Moving to the end of the data leaves nothing for later reads.
    if (!error_) {
      error_ = ReadError{offset, "byte " + std::to_string(offset) + ": " + std::string(fault)};
      offset_ = bytes_.size();
    }
  }
  void Fail(std::string_view fault) { FailAt(offset_, fault); }

  // Takes at most 8 bytes, since a larger size would shift beyond 64 bits. The bytes 2C 01 give
  // 0x2C + (0x01 << 8) = 300. The result is zero-extended, so an Int16 of -1 comes out as 0xFFFF.
  [[nodiscard]] std::uint64_t ReadUnsigned(std::size_t size, std::string_view what) {
    if (!HasRoom(size, what)) {
      return 0;
    }
    std::uint64_t value = 0;
    for (std::size_t index = 0; index < size; ++index) {
      value |= static_cast<std::uint64_t>(bytes_[offset_ + index]) << (8 * index);
    }
    offset_ += size;
    return value;
  }
  [[nodiscard]] std::uint8_t ReadByte(std::string_view what) {
    return static_cast<std::uint8_t>(ReadUnsigned(1, what));
  }
  [[nodiscard]] std::int32_t ReadInt32(std::string_view what) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ReadUnsigned(4, what)));
  }
  // A count or length: an Int32 that must be neither negative nor larger than `limit`.
  [[nodiscard]] std::size_t ReadCount(std::string_view what, std::size_t limit) {
    const std::size_t start = offset_;
    const std::int32_t count = ReadInt32(what);
    // A failed read arrives here as 0, passes the test and is returned as 0, so the caller's loop
    // or allocation has nothing to do.
    if (count < 0 || static_cast<std::size_t>(count) > limit) {
      FailAt(start, std::string(what) + " " + std::to_string(count) + " is beyond what the data can hold");
      return 0;
    }
    return static_cast<std::size_t>(count);
  }

  // A length-prefixed UTF-8 text.
  [[nodiscard]] std::string ReadString(std::string_view what) {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int index = 0;; ++index) {
      const std::uint8_t byte = ReadByte(what);
      if (HasFailed()) {
        return {};
      }
      // The fifth byte supplies bits 28 to 30, so anything above 0x07 either overflows 31 bits or
      // announces a sixth byte. FF FF FF FF 07 is the largest prefix accepted, giving 2147483647.
      // This test also bounds the loop, which has no condition of its own.
      if (index == kMaximumLengthPrefixBytes - 1 && byte > kLastLengthPrefixByteLimit) {
        FailAt(start, std::string(what) + " has a length prefix longer than five bytes or beyond 31 bits");
        return {};
      }
      // Low groups come first: AC 02 gives 0x2C + (2 << 7) = 300, and the clear high bit of 02
      // ends the prefix.
      length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * index);
      if ((byte & 0x80) == 0) {
        break;
      }
    }
    // Checked before the string is built, so a huge length in a short stream allocates nothing.
    if (!HasRoom(length, what)) {
      return {};
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    if (!IsValidUtf8(text)) {
      // offset_ has not yet moved past the text, so the error names the first byte of the text and
      // not its length prefix.
      Fail(std::string(what) + " is not valid UTF-8");
      return {};
    }
    offset_ += length;
    return text;
  }

 private:
  bool HasRoom(std::size_t size, std::string_view what) {
    // Needed besides the size test: after a failure nothing remains, yet a read of size 0 would
    // still pass that test.
    if (HasFailed()) {
      return false;
    }
    if (size > remaining()) {
      std::string fault(what);
      fault += " runs past the end of the data";
      Fail(fault);
      return false;
    }
    return true;
  }

  std::span<const std::byte> bytes_;
  std::size_t offset_ = 0;
  std::optional<ReadError> error_;
};

// The value slots of one record that are still to be read from the stream.
struct PendingValues {
  // Points into a record owned by records_. The vector keeps the length it was built with, so the
  // pointer stays good while other records are added.
  std::vector<Value>* slots = nullptr;
  std::size_t next = 0;
  // The class whose members the slots are; none for an array's elements.
  const ClassLayout* layout = nullptr;
  const MemberType* elementType = &kAnyObject;

  [[nodiscard]] bool IsArray() const { return layout == nullptr; }
  // For a class, next must be below the member count; ReadNextValue pops finished entries before
  // it asks. A class record without type information accepts any object, so its primitives have to
  // arrive as MemberPrimitiveTyped records.
  [[nodiscard]] const MemberType& ExpectedType() const {
    if (layout == nullptr) {
      return *elementType;
    }
    return layout->hasMemberTypes ? layout->members[next].type : kAnyObject;
  }
};

// A member reference, resolved once every record has been read.
struct PendingReference {
  // The slot lies in a record's value vector, and expectedType points either at a static constant
  // or into the layout which that record shares, so both outlast the reading stage.
  Value* slot = nullptr;
  std::int32_t objectId = 0;
  const MemberType* expectedType = nullptr;
  // Position of the reference's record type byte, kept because a wrong target is found only after
  // the reader has moved on.
  std::size_t offset = 0;
};

// Decodes one stream. Records nested inside member values are read with an explicit stack of
// pending value slots rather than by recursion, so no input can exhaust the call stack.
class GraphDecoder {
 public:
  // The budget starts at one value slot per byte of input; TakeSlots draws on it.
  explicit GraphDecoder(std::span<const std::byte> bytes) : reader_(bytes), slotBudget_(bytes.size()) {}

  // Works once per decoder, as success moves the records and libraries into the Graph and failure
  // moves the error out.
  [[nodiscard]] ReadResult Decode() {
    const std::int32_t rootId = ReadHeader();
    // Each turn reads one top-level record, one value or one run of nulls, or pops a finished
    // entry. finished_ is set only while pending_ is empty, so a MessageEnd in the middle of a
    // record cannot end the loop; ReadNextValue passes it on to be refused as an unexpected type.
    while (!reader_.HasFailed() && !finished_) {
      if (pending_.empty()) {
        ReadTopLevelRecord();
      } else {
        ReadNextValue();
      }
    }
    if (!reader_.HasFailed() && reader_.remaining() != 0) {
      reader_.Fail("data continues after the end of the message");
    }
    // Link runs only on a fully read stream. A null root always comes with an error in the reader,
    // which the TakeError below depends on; a new failure path in Link must keep to that.
    const Record* root = reader_.HasFailed() ? nullptr : Link(rootId);
    if (root == nullptr) {
      return ReadResult(reader_.TakeError());
    }
    return ReadResult(Graph(std::move(records_), std::move(libraries_), *root));
  }

 private:
  std::int32_t ReadHeader() {
    if (static_cast<RecordType>(reader_.ReadByte("header")) != RecordType::SerializedStreamHeader) {
      // On empty input ReadByte has already recorded its own failure, and that one is kept.
      reader_.FailAt(0, "the data does not start with a stream header");
      return 0;
    }
    const std::int32_t rootId = reader_.ReadInt32("root id");
    static_cast<void>(reader_.ReadInt32("header id"));
    const std::size_t versionOffset = reader_.offset();
    const std::int32_t majorVersion = reader_.ReadInt32("major version");
    const std::int32_t minorVersion = reader_.ReadInt32("minor version");
    if (!reader_.HasFailed() && (majorVersion != kMajorVersion || minorVersion != kMinorVersion)) {
      reader_.FailAt(versionOffset,
                     "unsupported format version " + std::to_string(majorVersion) + "." + std::to_string(minorVersion));
    }
    return rootId;
  }

  void ReadTopLevelRecord() {
    const std::size_t start = reader_.offset();
    const auto type = static_cast<RecordType>(reader_.ReadByte("record type"));
    if (reader_.HasFailed()) {
      return;
    }
    if (type == RecordType::MessageEnd) {
      finished_ = true;
    } else if (type == RecordType::BinaryLibrary) {
      // Nulls, references and typed primitives have no slot to fill at the top level, so
      // ReadObjectRecord refuses them like any other unexpected type.
      ReadLibrary();
    } else if (Record* record = ReadObjectRecord(type, start)) {
      QueueHeldValues(*record);
    }
  }

  void ReadNextValue() {
    PendingValues& values = pending_.back();
    // Also pops records that hold no values at all, which are queued like the others. The test
    // must precede ExpectedType and the slot access, both of which index by next.
    if (values.next == values.slots->size()) {
      pending_.pop_back();
      return;
    }
    const MemberType& expectedType = values.ExpectedType();
    Value& slot = (*values.slots)[values.next];
    // Decided by the declared type and not by a byte from the stream: a primitive member has no
    // record type byte, so reading one here would swallow part of its value.
    if (expectedType.binaryType == BinaryType::Primitive) {
      slot = Value(ReadPrimitive(expectedType.primitiveType));
      ++values.next;
      return;
    }
    const std::size_t start = reader_.offset();
    const auto type = static_cast<RecordType>(reader_.ReadByte("record type"));
    if (reader_.HasFailed()) {
      return;
    }
    switch (type) {
      case RecordType::BinaryLibrary:
        // A library may be declared just before the record that first uses it.
        ReadLibrary();
        // The slot stays open: next is not advanced, so the following record is tried for the same
        // slot.
        return;
      case RecordType::ObjectNull:
        // The slot keeps the value it was default-built with; advancing is all a null needs.
        ++values.next;
        return;
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple:
        SkipNulls(values, type, start);
        return;
      case RecordType::MemberReference:
        // The target may not have been read yet, so even its type is checked later, in Link.
        references_.push_back({&slot, reader_.ReadInt32("reference id"), &expectedType, start});
        ++values.next;
        return;
      case RecordType::MemberPrimitiveTyped:
        // Only an Object slot takes a typed primitive. Elements of a string array, for example,
        // are declared as String and refuse it.
        if (expectedType.binaryType != BinaryType::Object) {
          reader_.FailAt(start, "a primitive stands where a member of another type is declared");
          return;
        }
        slot = Value(ReadPrimitive(ReadPrimitiveType()));
        ++values.next;
        return;
      default:
        break;
    }
    Record* record = ReadObjectRecord(type, start);
    if (record == nullptr) {
      return;
    }
    if (!IsAcceptedBy(expectedType, *record)) {
      reader_.FailAt(start, "a record stands where a member of another type is declared");
      return;
    }
    // The slot is linked before the nested record's own values are read. For a class whose first
    // member holds another class, the stack becomes outer, inner; once inner is used up, outer
    // goes on at its second member.
    slot = Value(*record);
    ++values.next;
    // Last, as queueing may move `values`: the nested record's own values come next.
    QueueHeldValues(*record);
  }

  void QueueHeldValues(Record& record) {
    if (auto* classRecord = std::get_if<ClassRecord>(&record.content)) {
      // Strings and primitive arrays are complete once read and queue nothing. The raw layout
      // pointer is kept alive by the record's own shared_ptr.
      pending_.push_back({.slots = &classRecord->values, .layout = classRecord->layout.get()});
    } else if (auto* array = std::get_if<ObjectArrayRecord>(&record.content)) {
      const bool holdsStrings = array->elementKind == ObjectArrayRecord::ElementKind::String;
      pending_.push_back({.slots = &array->elements, .elementType = holdsStrings ? &kAnyString : &kAnyObject});
    }
  }

  void SkipNulls(PendingValues& values, RecordType type, std::size_t start) {
    if (!values.IsArray()) {
      reader_.FailAt(start, "a run of nulls stands among class members");
      return;
    }
    // With 10 elements and 4 already filled, 6 slots are left: a run of 6 ends the array, a run of
    // 7 is an error. The one-byte form is checked against this only below, the Int32 form already
    // in ReadCount.
    const std::size_t slotsLeft = values.slots->size() - values.next;
    const std::size_t count = type == RecordType::ObjectNullMultiple256 ? reader_.ReadByte("null count")
                                                                        : reader_.ReadCount("null count", slotsLeft);
    // An empty run is refused as well, so each accepted run moves the array forward.
    if (!reader_.HasFailed() && (count == 0 || count > slotsLeft)) {
      reader_.FailAt(start, "a run of nulls is empty or goes past the end of its array");
      return;
    }
    values.next += count;
  }

  // Reads the record whose type byte was at `start`, up to the values it holds. Returns the
  // record, or null on failure.
  Record* ReadObjectRecord(RecordType type, std::size_t start) {
    switch (type) {
      case RecordType::ClassWithId:
        return ReadClassWithId(start);
      case RecordType::SystemClassWithMembers:
        return ReadClass(start, ClassRecordShape::SystemWithoutTypes);
      case RecordType::ClassWithMembers:
        return ReadClass(start, ClassRecordShape::WithoutTypes);
      case RecordType::SystemClassWithMembersAndTypes:
        return ReadClass(start, ClassRecordShape::SystemWithTypes);
      case RecordType::ClassWithMembersAndTypes:
        return ReadClass(start, ClassRecordShape::WithTypes);
      case RecordType::BinaryObjectString:
        return ReadStringRecord(start);
      case RecordType::ArraySinglePrimitive:
        return ReadPrimitiveArray(start);
      case RecordType::ArraySingleObject:
        return ReadObjectArray(start, ObjectArrayRecord::ElementKind::Object);
      case RecordType::ArraySingleString:
        return ReadObjectArray(start, ObjectArrayRecord::ElementKind::String);
      case RecordType::BinaryArray:
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        reader_.FailAt(start, "unsupported record type " + std::to_string(static_cast<int>(type)));
        return nullptr;
      default:
        // Also reached by types that are valid elsewhere, such as a MessageEnd inside a record or
        // a reference at the top level.
        reader_.FailAt(start, "unexpected record type " + std::to_string(static_cast<int>(type)));
        return nullptr;
    }
  }

  // The System shapes carry no library id, and the WithTypes shapes carry a section of member
  // types; ReadClass reads these two parts by shape.
  enum class ClassRecordShape { SystemWithoutTypes, WithoutTypes, SystemWithTypes, WithTypes };

  Record* ReadClass(std::size_t start, ClassRecordShape shape) {
    const std::int32_t objectId = reader_.ReadInt32("object id");
    auto layout = std::make_shared<ClassLayout>();
    layout->name = reader_.ReadString("class name");
    // Each member name takes at least one byte for its length prefix, so the bytes that remain
    // bound the count.
    const std::size_t memberCount = reader_.ReadCount("member count", reader_.remaining());
    // Grown name by name, so that memory follows the bytes actually read.
    std::unordered_set<std::string> memberNames;
    for (std::size_t index = 0; index < memberCount && !reader_.HasFailed(); ++index) {
      const std::size_t nameOffset = reader_.offset();
      std::string name = reader_.ReadString("member name");
      if (!reader_.HasFailed() && !memberNames.insert(name).second) {
        reader_.FailAt(nameOffset, "member name \"" + name + "\" is repeated");
      }
      layout->members.push_back({std::move(name), {}});
    }
    layout->hasMemberTypes = shape == ClassRecordShape::SystemWithTypes || shape == ClassRecordShape::WithTypes;
    if (layout->hasMemberTypes) {
      // The stream puts the types after all the names and before the library id, so these steps
      // cannot change places.
      ReadMemberTypes(layout->members);
    }
    if (shape == ClassRecordShape::WithoutTypes || shape == ClassRecordShape::WithTypes) {
      layout->libraryId = ReadKnownLibraryId();
    }
    // One check covers all the reads above, since after a failure they yield zeros and empty
    // texts. No record is added from such values.
    if (reader_.HasFailed()) {
      return nullptr;
    }
    Record* record = AddClassRecord(start, objectId, layout);
    if (record != nullptr) {
      // Only after the record was added: AddRecord has by then refused a repeated object id, so
      // this key is new. Later ClassWithId records find the layout under it.
      layouts_.emplace(objectId, std::move(layout));
    }
    return record;
  }

  Record* ReadClassWithId(std::size_t start) {
    const std::int32_t objectId = reader_.ReadInt32("object id");
    const std::size_t metadataOffset = reader_.offset();
    const std::int32_t metadataId = reader_.ReadInt32("metadata id");
    if (reader_.HasFailed()) {
      return nullptr;
    }
    // Finds only classes that spelled out their members. The id of a record that was itself a
    // ClassWithId is not in layouts_, so it cannot serve as metadata.
    const auto layout = layouts_.find(metadataId);
    if (layout == layouts_.end()) {
      reader_.FailAt(metadataOffset, "no class record with id " + std::to_string(metadataId) + " came before");
      return nullptr;
    }
    return AddClassRecord(start, objectId, layout->second);
  }

  Record* AddClassRecord(std::size_t start, std::int32_t objectId, std::shared_ptr<const ClassLayout> layout) {
    const std::size_t memberCount = layout->members.size();
    // A ClassWithId record is a few bytes long but may reuse a layout with thousands of members,
    // so the slots are charged for each record and before they are allocated.
    if (!TakeSlots(memberCount, start)) {
      return nullptr;
    }
    return AddRecord(start, objectId, ClassRecord{std::move(layout), std::vector<Value>(memberCount)});
  }

  void ReadMemberTypes(std::vector<MemberDeclaration>& members) {
    // Two passes, because the stream lists the kinds of all members first and their details after.
    // For members of kinds Primitive, String, Primitive there are three kind bytes, then two
    // primitive type bytes; String adds nothing.
    for (MemberDeclaration& member : members) {
      const std::size_t start = reader_.offset();
      const std::uint8_t binaryType = reader_.ReadByte("member type");
      // Relies on PrimitiveArray having the highest value in BinaryType. The loops run on after a
      // failure, but the reader then gives no more data.
      if (binaryType > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        reader_.FailAt(start, "unknown member type " + std::to_string(binaryType));
      }
      member.type.binaryType = static_cast<BinaryType>(binaryType);
    }
    for (MemberDeclaration& member : members) {
      switch (member.type.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
          member.type.primitiveType = ReadPrimitiveType();
          break;
        case BinaryType::SystemClass:
          member.type.className = reader_.ReadString("member class name");
          break;
        case BinaryType::Class:
          member.type.className = reader_.ReadString("member class name");
          member.type.libraryId = reader_.ReadInt32("member library id");
          break;
        case BinaryType::String:
        case BinaryType::Object:
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
          break;
      }
    }
  }

  Record* ReadStringRecord(std::size_t start) {
    const std::int32_t objectId = reader_.ReadInt32("object id");
    std::string value = reader_.ReadString("string");
    if (reader_.HasFailed()) {
      return nullptr;
    }
    return AddRecord(start, objectId, StringRecord{std::move(value)});
  }

  Record* ReadPrimitiveArray(std::size_t start) {
    const std::int32_t objectId = reader_.ReadInt32("object id");
    const std::size_t lengthOffset = reader_.offset();
    // A first, loose bound, as the element size is known only after the type byte that follows the
    // length.
    const std::size_t length = reader_.ReadCount("array length", reader_.remaining());
    const PrimitiveType elementType = ReadPrimitiveType();
    if (reader_.HasFailed()) {
      return nullptr;
    }
    // Dividing avoids the overflow that length times size could meet. With 20 bytes left and
    // 8-byte elements, 20 / 8 = 2, so a length of 3 is refused. The dereference holds because
    // ReadPrimitiveType fails on any type without a fixed size.
    if (length > reader_.remaining() / *FixedSizeOf(elementType)) {
      reader_.FailAt(lengthOffset, "array length " + std::to_string(length) + " is beyond what the data can hold");
      return nullptr;
    }
    PrimitiveArrayRecord array{elementType, {}};
    array.elements.reserve(length);
    // The room was checked above, but a boolean other than 0 or 1 can still fail halfway.
    for (std::size_t index = 0; index < length && !reader_.HasFailed(); ++index) {
      array.elements.push_back(ReadPrimitive(elementType));
    }
    if (reader_.HasFailed()) {
      return nullptr;
    }
    return AddRecord(start, objectId, std::move(array));
  }

  Record* ReadObjectArray(std::size_t start, ObjectArrayRecord::ElementKind elementKind) {
    const std::int32_t objectId = reader_.ReadInt32("object id");
    // Bounded by the slot budget and not by the bytes left, since a short run of nulls can stand
    // for many elements. TakeSlots then deducts the length: in a 100-byte stream, an array of 60
    // leaves 40 for all later arrays and class records.
    const std::size_t length = reader_.ReadCount("array length", slotBudget_);
    if (reader_.HasFailed() || !TakeSlots(length, start)) {
      return nullptr;
    }
    return AddRecord(start, objectId, ObjectArrayRecord{elementKind, std::vector<Value>(length)});
  }

  PrimitiveType ReadPrimitiveType() {
    const std::size_t start = reader_.offset();
    const auto type = static_cast<PrimitiveType>(reader_.ReadByte("primitive type"));
    if (!reader_.HasFailed() && !FixedSizeOf(type)) {
      reader_.FailAt(start, "unsupported primitive type " + std::to_string(static_cast<int>(type)));
    }
    return reader_.HasFailed() ? PrimitiveType::Int32 : type;
  }

  // Expects a type that ReadPrimitiveType has accepted. The bits are passed on as read, without
  // sign extension.
  PrimitiveValue ReadPrimitive(PrimitiveType type) {
    const std::size_t start = reader_.offset();
    const std::uint64_t bits = reader_.ReadUnsigned(FixedSizeOf(type).value_or(0), "primitive value");
    if (type == PrimitiveType::Boolean && bits > 1) {
      reader_.FailAt(start, "a boolean is neither 0 nor 1");
    }
    return PrimitiveValue(type, bits);
  }

  void ReadLibrary() {
    const std::size_t start = reader_.offset();
    const std::int32_t libraryId = reader_.ReadInt32("library id");
    std::string name = reader_.ReadString("library name");
    if (!reader_.HasFailed() && !libraries_.emplace(libraryId, std::move(name)).second) {
      reader_.FailAt(start, "library id " + std::to_string(libraryId) + " is declared twice");
    }
  }

  std::int32_t ReadKnownLibraryId() {
    // The declaration must come earlier in the stream, as libraries_ holds only what ReadLibrary
    // has met so far.
    const std::size_t start = reader_.offset();
    const std::int32_t libraryId = reader_.ReadInt32("library id");
    if (!reader_.HasFailed() && !libraries_.contains(libraryId)) {
      reader_.FailAt(start, "library id " + std::to_string(libraryId) + " was not declared before");
    }
    return libraryId;
  }

  // Every value slot is paid for from a budget of one per byte of data, so that runs of nulls
  // cannot make a few bytes allocate arrays of any size.
  bool TakeSlots(std::size_t count, std::size_t start) {
    if (count > slotBudget_) {
      reader_.FailAt(start, "the record holds more values than the data can account for");
      return false;
    }
    slotBudget_ -= count;
    return true;
  }

  Record* AddRecord(std::size_t start, std::int32_t objectId, auto content) {
    if (objectId == 0) {
      reader_.FailAt(start, "object id 0 is not allowed");
      return nullptr;
    }
    // Allocated on its own so that its address survives the growth of records_: objects_,
    // recordOffsets_, the pending slots and the noted references all point to it or into it.
    auto record = std::make_unique<Record>(Record{objectId, std::move(content)});
    // Emplace leaves the earlier entry alone on a repeated id, and the new record is freed on
    // return with nothing pointing to it. Negative ids are accepted, and libraries are numbered
    // apart from objects.
    if (!objects_.emplace(objectId, record.get()).second) {
      reader_.FailAt(start, "object id " + std::to_string(objectId) + " is used twice");
      return nullptr;
    }
    recordOffsets_.emplace(record.get(), start);
    records_.push_back(std::move(record));
    return records_.back().get();
  }

  // Resolves the references, checks that the graph has no cycle and no path deeper than the
  // limit, and finds the root. Returns the root, or null on failure.
  const Record* Link(std::int32_t rootId) {
    for (const PendingReference& reference : references_) {
      const auto target = objects_.find(reference.objectId);
      if (target == objects_.end()) {
        reader_.FailAt(reference.offset,
                       "reference to object " + std::to_string(reference.objectId) + ", which the data does not hold");
        return nullptr;
      }
      if (!IsAcceptedBy(*reference.expectedType, *target->second)) {
        reader_.FailAt(reference.offset, "reference to a record of another type than the member declares");
        return nullptr;
      }
      *reference.slot = Value(*target->second);
    }
    // Must follow the loop above, since links made by reference are invisible to the walk until
    // their slots are filled. It covers all records, including those the root does not reach.
    if (!CheckNesting()) {
      return nullptr;
    }
    const auto root = objects_.find(rootId);
    if (root == objects_.end()) {
      reader_.FailAt(kRootIdOffset, "the root object " + std::to_string(rootId) + " is not in the data");
      return nullptr;
    }
    return root->second;
  }

  // A depth-first walk with an explicit stack. Meeting a record that is still on the walked path
  // means a cycle; each record's height (the records on the longest path down from it) is
  // worked out once, when all it holds has been walked.
  bool CheckNesting() {
    enum class Mark { Unvisited, OnPath, Done };
    std::unordered_map<const Record*, Mark> marks;
    // While a record is on the path: the greatest height among what it holds; then its height.
    std::unordered_map<const Record*, std::size_t> heights;
    struct Step {
      const Record* record;
      std::size_t nextValue;
    };
    for (const auto& start : records_) {
      // Looking up a new record inserts Unvisited, which must therefore stay the first enumerator,
      // with value zero.
      if (marks[start.get()] != Mark::Unvisited) {
        continue;
      }
      std::vector<Step> path{{start.get(), 0}};
      marks[start.get()] = Mark::OnPath;
      while (!path.empty()) {
        Step& step = path.back();
        const std::vector<Value>* values = HeldValues(*step.record);
        const Record* child = nullptr;
        // Passes over values that hold no record. nextValue is left just after the child found, so
        // the walk goes on from there when it returns to this step.
        while (values != nullptr && step.nextValue < values->size() && child == nullptr) {
          child = (*values)[step.nextValue++].AsRecord();
        }
        if (child == nullptr) {
          // Adds the record itself to the greatest height below it. If A holds B and B holds C, C
          // gets 1, B gets 2 and A gets 3. With a limit of 64, a chain of 65 records fails at its
          // first one.
          const std::size_t height = ++heights[step.record];
          if (height > kMaximumNesting) {
            reader_.FailAt(recordOffsets_.at(step.record),
                           "records are nested more than " + std::to_string(kMaximumNesting) + " levels deep");
            return false;
          }
          marks[step.record] = Mark::Done;
          path.pop_back();
          if (!path.empty()) {
            std::size_t& parentHeight = heights[path.back().record];
            parentHeight = std::max(parentHeight, height);
          }
        } else if (marks[child] == Mark::OnPath) {
          // Blames the record that the path returns to; one that holds itself is caught here too.
          reader_.FailAt(recordOffsets_.at(child), "the records refer to each other in a cycle");
          return false;
        } else if (marks[child] == Mark::Done) {
          // A record shared by several holders is walked once, and later holders reuse its height.
          // Without this, layers of shared records could multiply the work at each level.
          std::size_t& height = heights[step.record];
          height = std::max(height, heights[child]);
        } else {
          marks[child] = Mark::OnPath;
          // Growing the path may move its steps, so `step` must not be used after this.
          path.push_back({child, 0});
        }
      }
    }
    return true;
  }

  ByteReader reader_;
  // Value slots that may still be allocated, over all records together.
  std::size_t slotBudget_;
  bool finished_ = false;
  std::vector<std::unique_ptr<Record>> records_;
  // Finds records by object id for Link and detects repeated ids; records_ owns them.
  std::unordered_map<std::int32_t, Record*> objects_;
  // Where each record starts, for the messages of faults found once all are read.
  std::unordered_map<const Record*, std::size_t> recordOffsets_;
  // Keyed by the object id of the class record that spelled the layout out, and shared with each
  // ClassWithId record that names it.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  // Used as a stack: the back is the innermost record with values still to read, and an empty
  // stack means the stream is at its top level.
  std::vector<PendingValues> pending_;
  std::vector<PendingReference> references_;
};

}  // namespace

ReadResult Read(std::span<const std::byte> bytes) { return GraphDecoder(bytes).Decode(); }

}  // namespace platform::nrbf
