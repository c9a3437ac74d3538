/*
 * Decodes the shared save files and checks that the resulting graphs hold the expected values,
 * types and names. The helpers go from a class record to a member by name and give an empty
 * optional when something is missing or of another kind, so one comparison covers both absence and
 * a wrong value. PlayerValuesOf combines them into the five values of a player record, which are
 * compared with a JSON file that lists them by file name. The other tests look at the graph
 * directly for details those values do not show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "tests/nrbf/NrbfTestSupport.h"

namespace {

using platform::nrbf::ClassRecord;
using platform::nrbf::Graph;
using platform::nrbf::PrimitiveType;
using platform::nrbf::ReadResult;

// The five values of a player record, taken from a decoded graph the way the game reads them.
struct PlayerValues {
  // The order of the fields matters, because both the decoded and the expected values are filled
  // in by position. Three of the fields are bool, so swapping two of them would still compile.
  std::int32_t cardMode1 = 0;
  bool volume = false;
  std::vector<std::int32_t> times;
  bool consent = false;
  bool firstTime = false;

  friend bool operator==(const PlayerValues&, const PlayerValues&) = default;
};

// A missing member, a null, a record and a primitive of another type all give an empty result. The
// caller cannot tell them apart.
std::optional<std::int32_t> Int32Member(const ClassRecord& record, std::string_view name) {
  const auto* value = record.FindMember(name);
  if (value == nullptr || value->AsPrimitive() == nullptr) {
    return std::nullopt;
  }
  return value->AsPrimitive()->AsInt32();
}

// Works like Int32Member, so a number is not accepted as a boolean.
std::optional<bool> BooleanMember(const ClassRecord& record, std::string_view name) {
  const auto* value = record.FindMember(name);
  if (value == nullptr || value->AsPrimitive() == nullptr) {
    return std::nullopt;
  }
  return value->AsPrimitive()->AsBoolean();
}

// The list's first `_size` elements; the rest of its array is spare capacity.
std::optional<std::vector<std::int32_t>> ListElements(const ClassRecord& record, std::string_view name) {
  const auto* member = record.FindMember(name);
  // The member has to hold a record, and that record has to be a class, before its own members can
  // be looked up.
  const auto* list = member == nullptr || member->AsRecord() == nullptr ? nullptr : member->AsRecord()->AsClass();
  if (list == nullptr) {
    return std::nullopt;
  }
  const auto* items = list->FindMember("_items");
  const auto size = Int32Member(*list, "_size");
  const auto* array =
      items == nullptr || items->AsRecord() == nullptr ? nullptr : items->AsRecord()->AsPrimitiveArray();
  // A size equal to the array's length is fine. In an array of 4, a size of 3 gives the first
  // three elements, while 5 or -1 gives no list. The sign is tested before the cast to an unsigned
  // type.
  if (array == nullptr || !size || *size < 0 || static_cast<std::size_t>(*size) > array->elements.size()) {
    return std::nullopt;
  }
  std::vector<std::int32_t> elements;
  for (std::int32_t index = 0; index < *size; ++index) {
    // An element that is no Int32 becomes -1 instead of ending the list, so the length stays right
    // and the odd value shows up in the comparison.
    elements.push_back(array->elements[static_cast<std::size_t>(index)].AsInt32().value_or(-1));
  }
  return elements;
}

// The class name is checked before any member, so a root of another class gives nothing even if
// its members happened to match. A single unreadable member also discards the whole record.
std::optional<PlayerValues> PlayerValuesOf(const Graph& graph) {
  const ClassRecord* root = graph.root().AsClass();
  if (root == nullptr || root->name() != "ScoreData") {
    return std::nullopt;
  }
  const auto cardMode1 = Int32Member(*root, "cardMode1");
  const auto volume = BooleanMember(*root, "volume");
  const auto times = ListElements(*root, "times");
  const auto consent = BooleanMember(*root, "consent");
  const auto firstTime = BooleanMember(*root, "firstTime");
  if (!cardMode1 || !volume || !times || !consent || !firstTime) {
    return std::nullopt;
  }
  return PlayerValues{*cardMode1, *volume, *times, *consent, *firstTime};
}

// If the file cannot be opened, the parser finds no input and throws, which fails the test that
// asked for it.
nlohmann::json ExpectedValues() {
  std::ifstream file(std::string(KLONDIKE_TESTDATA_DIR) + "/save/expected.json");
  return nlohmann::json::parse(file);
}

TEST(SaveFileDecoding, EachPlayerRecordFileDecodesToTheValuesItsTestDataNames) {
  // Kept in a variable because items() only refers to the JSON value; a temporary would be gone
  // before the loop ran.
  const nlohmann::json allExpected = ExpectedValues();
  for (const auto& [fileName, expected] : allExpected.items()) {
    // Entries that are not objects describe no player record and are passed over.
    if (!expected.is_object()) {
      continue;
    }
    SCOPED_TRACE(fileName);
    // The bytes are a temporary that is gone after this statement, so the graph read below cannot
    // depend on them.
    const ReadResult result = platform::nrbf::Read(nrbf_test::ReadSaveTestFile(fileName));
    ASSERT_TRUE(result.HasGraph()) << result.error()->message;
    const PlayerValues wanted{expected["cardMode1"].get<std::int32_t>(), expected["volume"].get<bool>(),
                              expected["times"].get<std::vector<std::int32_t>>(), expected["consent"].get<bool>(),
                              expected["firstTime"].get<bool>()};
    // An empty optional equals no PlayerValues, so a graph that decodes but is no player record
    // fails here too.
    EXPECT_EQ(PlayerValuesOf(*result.graph()), wanted);
  }
}

// Decoding does not depend on the root's class: the graph is complete and its member readable, and
// only PlayerValuesOf turns it away.
TEST(SaveFileDecoding, AFileOfAnotherClassDecodesToARootOfThatClass) {
  const ReadResult result = platform::nrbf::Read(nrbf_test::ReadSaveTestFile("other_root_class.bin"));
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const ClassRecord* root = result.graph()->root().AsClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "OtherData");
  EXPECT_EQ(Int32Member(*root, "value"), 7);
  EXPECT_EQ(PlayerValuesOf(*result.graph()), std::nullopt);
}

TEST(SaveFileDecoding, TheListKeepsItsWholeArrayIncludingSpareCapacity) {
  const ReadResult result = platform::nrbf::Read(nrbf_test::ReadSaveTestFile("grown_list_capacity4.bin"));
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const auto* list = result.graph()->root().AsClass()->FindMember("times")->AsRecord()->AsClass();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(Int32Member(*list, "_version"), 3);
  const auto* array = list->FindMember("_items")->AsRecord()->AsPrimitiveArray();
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(array->elementType, PrimitiveType::Int32);
  // This is the length of the stored array, not the list's `_size`. The decoder keeps the spare
  // slots, and cutting them off is left to ListElements.
  EXPECT_EQ(array->elements.size(), 4U);
}

TEST(SaveFileDecoding, TheRecordCarriesItsLibraryAndMemberTypes) {
  const ReadResult result = platform::nrbf::Read(nrbf_test::ReadSaveTestFile("mode3_times65_200.bin"));
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const Graph& graph = *result.graph();
  const auto& layout = *graph.root().AsClass()->layout;
  ASSERT_TRUE(layout.libraryId.has_value());
  ASSERT_NE(graph.FindLibraryName(*layout.libraryId), nullptr);
  EXPECT_EQ(*graph.FindLibraryName(*layout.libraryId),
            "SaveRef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  ASSERT_EQ(layout.members.size(), 5U);
  // Members are checked by position, so the layout has to keep the order in which the file
  // declares them.
  EXPECT_EQ(layout.members[0].type, platform::nrbf::MemberType::Primitive(PrimitiveType::Int32));
  EXPECT_EQ(layout.members[1].type, platform::nrbf::MemberType::Primitive(PrimitiveType::Boolean));
  EXPECT_EQ(layout.members[2].type.binaryType, platform::nrbf::BinaryType::SystemClass);
  // Only the start is compared, as the full name goes on with the assembly of the type argument.
  EXPECT_TRUE(layout.members[2].type.className.starts_with("System.Collections.Generic.List`1[[System.Int32"));
  const auto* list = graph.root().AsClass()->FindMember("times")->AsRecord();
  EXPECT_EQ(list->objectId, 3);
  // The list is a system class, whose record names no library, unlike the root above.
  EXPECT_EQ(list->AsClass()->layout->libraryId, std::nullopt);
}

}  // namespace
