/*
 * Builds small binary streams record by record and checks the graph that Read makes of them. A
 * test chains the parts of its stream on a ByteBuilder, from Header to End, and hands the bytes to
 * Read. It asserts HasGraph first, because RootOf and the walk after it dereference the graph.
 * From the root the test goes down through members, elements and references to the values it
 * wrote. The header names object 1 as the root, so the outermost record in these streams carries
 * id 1.
 */
#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "tests/nrbf/NrbfTestSupport.h"

namespace {

using nrbf_test::ByteBuilder;
using platform::nrbf::BinaryType;
using platform::nrbf::ClassRecord;
using platform::nrbf::ObjectArrayRecord;
using platform::nrbf::PrimitiveType;
using platform::nrbf::ReadResult;
using platform::nrbf::Record;
using platform::nrbf::RecordType;

// Only for a result already asserted to hold a graph.
const Record& RootOf(const ReadResult& result) { return result.graph()->root(); }

// A ClassWithMembers record carries member names but no types, so the reader can't know that a
// bare integer follows. The values therefore come as records of their own: `count` as a typed
// primitive that brings its type code along, `label` as a string record with id 3. The values
// stand in the order in which the names were listed.
TEST(SupportedRecords, AClassWithoutMemberTypesHoldsEachValueAsARecord) {
  const ReadResult result = platform::nrbf::Read(ByteBuilder()
                                                     .Header(1)
                                                     .Library(2, "Game")
                                                     .Code(RecordType::ClassWithMembers)
                                                     .Int32(1)
                                                     .Text("Pair")
                                                     .Int32(2)
                                                     .Text("count")
                                                     .Text("label")
                                                     .Int32(2)
                                                     .Code(RecordType::MemberPrimitiveTyped)
                                                     .Code(PrimitiveType::Int32)
                                                     .Int32(-5)
                                                     .String(3, "five")
                                                     .End()
                                                     .bytes());
  // The streamed message is evaluated only when the assertion fails, so `error()` isn't
  // dereferenced for a result that holds a graph.
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const ClassRecord* pair = RootOf(result).AsClass();
  ASSERT_NE(pair, nullptr);
  EXPECT_FALSE(pair->layout->hasMemberTypes);
  // The class stores only the id 2 of its library. The name has to be looked up in the graph,
  // where the Library record put it.
  EXPECT_EQ(*result.graph()->FindLibraryName(*pair->layout->libraryId), "Game");
  // The typed primitive is unwrapped: the member gives a primitive directly, while the string
  // below it stays a record with an object id.
  EXPECT_EQ(pair->FindMember("count")->AsPrimitive()->AsInt32(), -5);
  EXPECT_EQ(pair->FindMember("label")->AsRecord()->AsString()->value, "five");
  EXPECT_EQ(pair->FindMember("label")->AsRecord()->objectId, 3);
}

// The second element names object 2 as the source of its class name and members, so its record
// holds only the ids 3 and 2 and then the value bytes. Object 2 has to come earlier in the stream,
// or there would be no member type to read those bytes by.
TEST(SupportedRecords, AClassWithIdSharesTheLayoutOfAnEarlierRecordAndHasItsOwnValues) {
  const ReadResult result = platform::nrbf::Read(ByteBuilder()
                                                     .Header(1)
                                                     .ArrayHead(RecordType::ArraySingleObject, 1, 2)
                                                     .OneMemberClass(2, BinaryType::Primitive, PrimitiveType::Int16)
                                                     .Byte(0x34)
                                                     .Byte(0x12)
                                                     .ClassWithId(3, 2)
                                                     .Byte(0xFF)
                                                     .Byte(0xFF)
                                                     .End()
                                                     .bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const auto& elements = RootOf(result).AsObjectArray()->elements;
  ASSERT_EQ(elements.size(), 2U);
  const ClassRecord* first = elements[0].AsRecord()->AsClass();
  const ClassRecord* second = elements[1].AsRecord()->AsClass();
  EXPECT_EQ(first->layout, second->layout);
  EXPECT_EQ(second->name(), "Holder");
  // The bytes 0x34, 0x12 are little-endian and give 0x1234. The second value, 0xFF 0xFF, is -1 as
  // an Int16, yet `bits()` gives 0xFFFF: the sign isn't extended beyond the two bytes read.
  EXPECT_EQ(first->FindMember("item")->AsPrimitive()->bits(), 0x1234U);
  EXPECT_EQ(second->FindMember("item")->AsPrimitive()->bits(), 0xFFFFU);
}

// Six elements come from five records: a string, a run of two nulls, a reference, a boxed boolean
// and a run of one null, so 1 + 2 + 1 + 1 + 1 = 6. A run has to advance the element count by its
// length, or the reader would take the array with id 3, which follows the root, for a further
// element.
TEST(SupportedRecords, AnObjectArrayHoldsRecordsReferencesBoxedPrimitivesAndRunsOfNulls) {
  const ReadResult result = platform::nrbf::Read(ByteBuilder()
                                                     .Header(1)
                                                     .ArrayHead(RecordType::ArraySingleObject, 1, 6)
                                                     .String(2, "first")
                                                     .Code(RecordType::ObjectNullMultiple256)
                                                     .Byte(2)
                                                     .Reference(3)
                                                     .Code(RecordType::MemberPrimitiveTyped)
                                                     .Code(PrimitiveType::Boolean)
                                                     .Byte(1)
                                                     .Code(RecordType::ObjectNullMultiple)
                                                     .Int32(1)
                                                     .ArrayHead(RecordType::ArraySingleString, 3, 3)
                                                     .String(4, "x")
                                                     .Reference(2)
                                                     .Null()
                                                     .End()
                                                     .bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const auto& elements = RootOf(result).AsObjectArray()->elements;
  ASSERT_EQ(elements.size(), 6U);
  EXPECT_EQ(elements[0].AsRecord()->AsString()->value, "first");
  EXPECT_TRUE(elements[1].IsNull());
  EXPECT_TRUE(elements[2].IsNull());
  // Element 3 was written as a reference to id 3 before that array appeared in the stream, so it
  // can only be resolved once later records have been read.
  const ObjectArrayRecord* strings = elements[3].AsRecord()->AsObjectArray();
  ASSERT_NE(strings, nullptr);
  // String arrays and object arrays share one record type in the graph, and only `elementKind`
  // tells them apart.
  EXPECT_EQ(strings->elementKind, ObjectArrayRecord::ElementKind::String);
  EXPECT_EQ(elements[4].AsPrimitive()->AsBoolean(), true);
  EXPECT_TRUE(elements[5].IsNull());
  ASSERT_EQ(strings->elements.size(), 3U);
  EXPECT_EQ(strings->elements[0].AsRecord()->AsString()->value, "x");
  // Two references to one record lead to that one record.
  EXPECT_EQ(strings->elements[1].AsRecord(), elements[0].AsRecord());
  EXPECT_TRUE(strings->elements[2].IsNull());
}

// While the reader waits for the value of `item`, a Library record arrives first. It must be
// registered without being taken for the value, which is the class record after it. That class has
// id 2, no members and library id 5, so it needs the library to be known already.
TEST(SupportedRecords, ALibraryMayBeDeclaredAmongMemberValuesBeforeTheClassThatUsesIt) {
  const ReadResult result = platform::nrbf::Read(ByteBuilder()
                                                     .Header(1)
                                                     .OneMemberClass(1, BinaryType::Object)
                                                     .Library(5, "Other")
                                                     .Code(RecordType::ClassWithMembersAndTypes)
                                                     .Int32(2)
                                                     .Text("Inner")
                                                     .Int32(0)
                                                     .Int32(5)
                                                     .End()
                                                     .bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const ClassRecord* inner = RootOf(result).AsClass()->FindMember("item")->AsRecord()->AsClass();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->name(), "Inner");
  EXPECT_EQ(*result.graph()->FindLibraryName(*inner->layout->libraryId), "Other");
}

// Fills an array of two elements with the bytes 1, 2, 3 and so on, so that a wrong size shows in
// where the second element begins. For a size of 4 the bytes run from 1 to 8, and the second
// element has to start with 5 in its lowest byte.
TEST(SupportedRecords, FixedSizePrimitivesAreReadByTheirSize) {
  struct SizedCase {
    PrimitiveType type;
    std::size_t size;
  };
  // Int32 can't join this list as it stands, because the last check in the loop expects AsInt32 to
  // give nothing.
  for (const SizedCase testCase :
       {SizedCase{PrimitiveType::Byte, 1}, SizedCase{PrimitiveType::SByte, 1}, SizedCase{PrimitiveType::Int16, 2},
        SizedCase{PrimitiveType::UInt16, 2}, SizedCase{PrimitiveType::UInt32, 4}, SizedCase{PrimitiveType::Single, 4},
        SizedCase{PrimitiveType::Int64, 8}, SizedCase{PrimitiveType::UInt64, 8}, SizedCase{PrimitiveType::Double, 8},
        SizedCase{PrimitiveType::TimeSpan, 8}, SizedCase{PrimitiveType::DateTime, 8}}) {
    SCOPED_TRACE(static_cast<int>(testCase.type));
    ByteBuilder builder;
    builder.Header(1).ArrayHead(RecordType::ArraySinglePrimitive, 1, 2).Code(testCase.type);
    for (std::size_t index = 0; index < 2 * testCase.size; ++index) {
      builder.Byte(static_cast<std::uint8_t>(index + 1));
    }
    const ReadResult result = platform::nrbf::Read(builder.End().bytes());
    ASSERT_TRUE(result.HasGraph()) << result.error()->message;
    const auto& elements = RootOf(result).AsPrimitiveArray()->elements;
    ASSERT_EQ(elements.size(), 2U);
    EXPECT_EQ(elements[0].type(), testCase.type);
    // The second element starts where the first ends, with byte number `size` + 1.
    EXPECT_EQ(elements[1].bits() & 0xFF, testCase.size + 1);
    // AsInt32 goes by the declared type and not by the size: a UInt32 also has four bytes and
    // still gives no value.
    EXPECT_EQ(elements[0].AsInt32(), std::nullopt);
  }
}

TEST(SupportedRecords, TextsMayHoldAnyWellFormedUtf8) {
  // One character each of two, three and four bytes, nine bytes in all, so each length of
  // multi-byte sequence occurs once.
  const std::string text = "\xC3\xA9\xE2\x82\xAC\xF0\x90\x8D\x88";  // é € 𐍈
  const ReadResult result = platform::nrbf::Read(ByteBuilder().Header(1).String(1, text).End().bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  EXPECT_EQ(RootOf(result).AsString()->value, text);
}

// Each ClassWithId record is the value of the single member of the one before it, and the closing
// null fills the innermost member. All of them borrow the layout of object 1. The root counts as
// level 1 and the loop adds levels 2 up to the limit, so the deepest record lies exactly on the
// limit.
TEST(SupportedRecords, RecordsNestedToTheLimitDecode) {
  ByteBuilder builder;
  builder.Header(1).OneMemberClass(1, BinaryType::Object);
  for (std::size_t level = 2; level <= platform::nrbf::kMaximumNesting; ++level) {
    builder.ClassWithId(static_cast<std::int32_t>(level), 1);
  }
  const ReadResult result = platform::nrbf::Read(builder.Null().End().bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  // One record for each level; the null that ends the chain isn't among them.
  EXPECT_EQ(result.graph()->records().size(), platform::nrbf::kMaximumNesting);
}

}  // namespace
