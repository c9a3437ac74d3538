/*
 * Turns a ScoreData into the bytes of one MS-NRBF graph and back. Encoding writes the root object
 * first and then the list and its array, which the objects before them point to by id. Decoding
 * parses the whole graph, then finds each member by name and checks its kind, so that any mismatch
 * ends in a refusal and no half-filled record gets out. The class and member names are spelled out
 * on both sides, so a change to one side needs the same change on the other.
 */
#include "results/PlayerRecordFile.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace klondike {
namespace {

using platform::nrbf::ClassRecord;
using platform::nrbf::MemberDeclaration;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::Value;

constexpr std::string_view kLibraryName = "Klondike, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kInt32ListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Ids that tie the graph together: the header names the root by its id, and a member reference is
// resolved by the object written with the same id. The four must stay distinct.
constexpr std::int32_t kRecordId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kListId = 3;
constexpr std::int32_t kItemsId = 4;
// What a record takes besides its times' four bytes each, with room to spare.
constexpr std::size_t kRecordBytesBesideTimes = 512;

// Built once: every save writes the same declarations.
const std::vector<MemberDeclaration>& RecordMembers() {
  // The values in the file carry no names, so this order must match the order of the writes in
  // EncodePlayerRecord. Swapping, say, consent and firstTime in one place only would still decode,
  // as both are booleans, but with their values exchanged.
  static const std::vector<MemberDeclaration> members{
      {"cardMode1", MemberType::Primitive(PrimitiveType::Int32)},
      {"volume", MemberType::Primitive(PrimitiveType::Boolean)},
      {"times", MemberType::SystemClass(std::string(kInt32ListClass))},
      {"consent", MemberType::Primitive(PrimitiveType::Boolean)},
      {"firstTime", MemberType::Primitive(PrimitiveType::Boolean)},
  };
  return members;
}

const std::vector<MemberDeclaration>& ListMembers() {
  // The order matches the three writes that follow the list's class record: the reference to the
  // array, the size, the version.
  static const std::vector<MemberDeclaration> members{
      {"_items", MemberType::PrimitiveArray(PrimitiveType::Int32)},
      {"_size", MemberType::Primitive(PrimitiveType::Int32)},
      {"_version", MemberType::Primitive(PrimitiveType::Int32)},
  };
  return members;
}

// A missing member and one that holds no primitive both give nothing, so the caller needs a single
// check.
std::optional<std::int32_t> Int32Member(const ClassRecord& record, std::string_view name) {
  const Value* value = record.FindMember(name);
  if (value == nullptr || value->AsPrimitive() == nullptr) {
    return std::nullopt;
  }
  return value->AsPrimitive()->AsInt32();
}

std::optional<bool> BooleanMember(const ClassRecord& record, std::string_view name) {
  const Value* value = record.FindMember(name);
  if (value == nullptr || value->AsPrimitive() == nullptr) {
    return std::nullopt;
  }
  return value->AsPrimitive()->AsBoolean();
}

// The first `_size` elements of a list object; none when it is not a well-formed list.
std::optional<std::vector<std::int32_t>> ListElements(const Value& value) {
  // A null list reads as no times instead of a refusal, which keeps the rest of the record.
  if (value.IsNull()) {
    return std::vector<std::int32_t>{};
  }
  const platform::nrbf::Record* list = value.AsRecord();
  const ClassRecord* listClass = list != nullptr ? list->AsClass() : nullptr;
  if (listClass == nullptr) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> size = Int32Member(*listClass, "_size");
  const Value* items = listClass->FindMember("_items");
  const platform::nrbf::Record* array = items != nullptr ? items->AsRecord() : nullptr;
  const auto* elements = array != nullptr ? array->AsPrimitiveArray() : nullptr;
  // A list may have spare capacity, so its size may be below the array's length but not above it:
  // size 3 over four elements gives three times, size 5 is refused. The sign is tested before the
  // cast to an unsigned type, and the bound keeps the reserve and the loop below within the
  // elements that were read.
  if (!size.has_value() || elements == nullptr || elements->elementType != PrimitiveType::Int32 || *size < 0 ||
      static_cast<std::size_t>(*size) > elements->elements.size()) {
    return std::nullopt;
  }
  std::vector<std::int32_t> times;
  times.reserve(static_cast<std::size_t>(*size));
  for (std::size_t index = 0; index < static_cast<std::size_t>(*size); ++index) {
    const std::optional<std::int32_t> element = elements->elements[index].AsInt32();
    if (!element.has_value()) {
      return std::nullopt;
    }
    times.push_back(*element);
  }
  return times;
}

// The root's class for the log: a name from the file is shown only when it is short, plain text.
std::string RootClassRefusal(const std::string& name) {
  constexpr std::size_t kLongestShownName = 64;
  // Plain means at most 64 characters, all from the space to the tilde. A name of 65 characters,
  // or one with a line break that would split the log line, gets the fixed sentence instead.
  const bool plain = name.size() <= kLongestShownName && std::all_of(name.begin(), name.end(), [](char character) {
                       return character >= ' ' && character <= '~';
                     });
  return plain ? "the root object is of class " + name + ", not ScoreData" : "the root object is not a ScoreData";
}

}  // namespace

std::vector<std::byte> EncodePlayerRecord(const ScoreData& record) {
  platform::nrbf::Writer writer;
  // Ten times ask for 512 + 10 * 4 = 552 bytes.
  writer.Reserve(kRecordBytesBesideTimes + record.times.size() * sizeof(std::int32_t));
  writer.WriteHeader(kRecordId);
  writer.WriteBinaryLibrary(kLibraryId, kLibraryName);
  writer.WriteClassWithMembersAndTypes(kRecordId, "ScoreData", RecordMembers(), kLibraryId);
  writer.WriteInt32(record.cardMode1);
  writer.WriteBoolean(record.volume);
  // Only a reference stands here in the place of the times; the list object itself follows once
  // the root's last value is written.
  writer.WriteMemberReference(kListId);
  writer.WriteBoolean(record.consent);
  writer.WriteBoolean(record.firstTime);
  writer.WriteSystemClassWithMembersAndTypes(kListId, kInt32ListClass, ListMembers());
  writer.WriteMemberReference(kItemsId);
  // The array is written without spare capacity, so the size is simply the number of times. The 0
  // after it is the list's `_version`.
  writer.WriteInt32(static_cast<std::int32_t>(record.times.size()));
  writer.WriteInt32(0);
  writer.WriteInt32Array(kItemsId, record.times);
  writer.WriteMessageEnd();
  return writer.TakeBytes();
}

DecodedPlayerRecord DecodePlayerRecord(std::span<const std::byte> bytes) {
  const platform::nrbf::ReadResult result = platform::nrbf::Read(bytes);
  if (!result.HasGraph()) {
    return {.refusal = result.error()->message};
  }
  // The root and the values found through it belong to the graph in `result`, which therefore has
  // to live until they are copied into the record.
  const ClassRecord* root = result.graph()->root().AsClass();
  if (root == nullptr) {
    return {.refusal = "the root object is not a class record"};
  }
  if (root->name() != "ScoreData") {
    return {.refusal = RootClassRefusal(root->name())};
  }
  const std::optional<std::int32_t> cardMode1 = Int32Member(*root, "cardMode1");
  const std::optional<bool> volume = BooleanMember(*root, "volume");
  const std::optional<bool> consent = BooleanMember(*root, "consent");
  const std::optional<bool> firstTime = BooleanMember(*root, "firstTime");
  // Only the type is checked here, not the range: ScoreKeeper::LoadScores turns any mode but 3
  // into 1 and drops negative times.
  if (!cardMode1) {
    return {.refusal = "member cardMode1 is missing or not a 32-bit integer"};
  }
  if (!volume || !consent || !firstTime) {
    return {.refusal = "member volume, consent or firstTime is missing or not a boolean"};
  }
  const Value* timesValue = root->FindMember("times");
  // An absent member and a malformed list both end up as no value and share one refusal, while a
  // null list passes with an empty vector.
  std::optional<std::vector<std::int32_t>> times =
      timesValue != nullptr ? ListElements(*timesValue) : std::nullopt;
  if (!times.has_value()) {
    return {.refusal = "member times is missing or not a list of 32-bit integers that its array holds"};
  }
  ScoreData record;
  record.cardMode1 = *cardMode1;
  record.volume = *volume;
  record.times = std::move(*times);
  record.consent = *consent;
  record.firstTime = *firstTime;
  return {.record = std::move(record)};
}

}  // namespace klondike
