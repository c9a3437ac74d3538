/*
 * Checks the Writer from two sides: its bytes against stored reference files, and its bytes read
 * back through Read. WritePlayerRecord drives the Writer through a whole stream, from the header
 * to the message end, and both kinds of test use it. The Writer is handed declarations and values
 * in separate calls, so the caller has to keep the two in the same order. The remaining tests
 * write smaller streams for a null member and for the length prefix of a text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "tests/nrbf/NrbfTestSupport.h"

namespace {

using platform::nrbf::MemberDeclaration;
using platform::nrbf::MemberType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::ReadResult;
using platform::nrbf::Writer;

// Part of the expected bytes: the reference files are compared whole, so a change to this text
// makes that comparison fail.
constexpr std::string_view kReferenceLibrary = "SaveRef, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Used both as the declared type of `times` and as the class name of the record it refers to, so
// the two can't drift apart.
constexpr std::string_view kInt32List =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The cases below fill this by position, so the order of the fields is part of their meaning.
// Swapping `consent` and `firstTime`, for instance, would still compile.
struct PlayerRecordLayout {
  std::int32_t cardMode1 = 1;
  bool volume = true;
  // The whole backing array of the list, spare slots included. `listSize` says how many of them
  // are in use.
  std::vector<std::int32_t> listArray;
  std::int32_t listSize = 0;
  std::int32_t listVersion = 0;
  bool consent = false;
  bool firstTime = true;
};

// Lays out a player record the way the game's save file holds it.
std::vector<std::byte> WritePlayerRecord(const PlayerRecordLayout& record, std::string_view libraryName) {
  // The order here has to match the order of the value calls below, since the values carry no
  // names in the stream.
  const std::vector<MemberDeclaration> scoreMembers{
      {"cardMode1", MemberType::Primitive(PrimitiveType::Int32)},
      {"volume", MemberType::Primitive(PrimitiveType::Boolean)},
      {"times", MemberType::SystemClass(std::string(kInt32List))},
      {"consent", MemberType::Primitive(PrimitiveType::Boolean)},
      {"firstTime", MemberType::Primitive(PrimitiveType::Boolean)},
  };
  const std::vector<MemberDeclaration> listMembers{
      {"_items", MemberType::PrimitiveArray(PrimitiveType::Int32)},
      {"_size", MemberType::Primitive(PrimitiveType::Int32)},
      {"_version", MemberType::Primitive(PrimitiveType::Int32)},
  };
  Writer writer;
  writer.WriteHeader(1);
  writer.WriteBinaryLibrary(2, libraryName);
  writer.WriteClassWithMembersAndTypes(1, "ScoreData", scoreMembers, 2);
  writer.WriteInt32(record.cardMode1);
  writer.WriteBoolean(record.volume);
  // Only the id of the list is written among the members. The list itself follows once the values
  // of the root are complete, and it refers to its array, id 4, in the same way.
  writer.WriteMemberReference(3);
  writer.WriteBoolean(record.consent);
  writer.WriteBoolean(record.firstTime);
  // A system class is written without a library id, unlike the root class, which names library 2.
  writer.WriteSystemClassWithMembersAndTypes(3, kInt32List, listMembers);
  writer.WriteMemberReference(4);
  writer.WriteInt32(record.listSize);
  writer.WriteInt32(record.listVersion);
  writer.WriteInt32Array(4, record.listArray);
  writer.WriteMessageEnd();
  return writer.bytes();
}

struct ReferenceFileCase {
  std::string fileName;
  PlayerRecordLayout record;
};

TEST(Writer, WritesThePlayerRecordFilesOfTheReferenceWriterByteForByte) {
  const std::vector<ReferenceFileCase> cases{
      {"mode3_times65_200.bin", {3, false, {65, 200}, 2, 0, true, false}},
      {"mode1_empty_list.bin", {1, true, {}, 0, 0, false, true}},
      {"grown_list_capacity4.bin", {1, true, {30, 45, 90, 0}, 3, 3, true, false}},
  };
  for (const ReferenceFileCase& testCase : cases) {
    SCOPED_TRACE(testCase.fileName);
    EXPECT_EQ(WritePlayerRecord(testCase.record, kReferenceLibrary), nrbf_test::ReadSaveTestFile(testCase.fileName));
  }
}

TEST(Writer, WhatItWritesReadsBackWithTheSameTypesAndValues) {
  const std::string library = "Klondike, Version=0.1.0.0, Culture=neutral, PublicKeyToken=null";
  // The version 7 differs from the size 2, so exchanging `_size` and `_version` would be noticed.
  const ReadResult result = platform::nrbf::Read(WritePlayerRecord({3, false, {65, 200}, 2, 7, true, false}, library));
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  const auto& graph = *result.graph();
  const auto* root = graph.root().AsClass();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "ScoreData");
  ASSERT_TRUE(root->layout->libraryId.has_value());
  EXPECT_EQ(*graph.FindLibraryName(*root->layout->libraryId), library);
  EXPECT_EQ(root->FindMember("cardMode1")->AsPrimitive()->AsInt32(), 3);
  EXPECT_EQ(root->FindMember("volume")->AsPrimitive()->AsBoolean(), false);
  EXPECT_EQ(root->FindMember("consent")->AsPrimitive()->AsBoolean(), true);
  EXPECT_EQ(root->FindMember("firstTime")->AsPrimitive()->AsBoolean(), false);
  const auto* list = root->FindMember("times")->AsRecord()->AsClass();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->name(), kInt32List);
  EXPECT_EQ(list->layout->members[0].type, MemberType::PrimitiveArray(PrimitiveType::Int32));
  EXPECT_EQ(list->FindMember("_size")->AsPrimitive()->AsInt32(), 2);
  EXPECT_EQ(list->FindMember("_version")->AsPrimitive()->AsInt32(), 7);
  const auto* array = list->FindMember("_items")->AsRecord()->AsPrimitiveArray();
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->elements.size(), 2U);
  EXPECT_EQ(array->elements[0].AsInt32(), 65);
  EXPECT_EQ(array->elements[1].AsInt32(), 200);
}

// The member is still declared with the list's class, but its value is a null record in place of a
// reference, and no list or array record follows.
TEST(Writer, AnAbsentListIsWrittenAsANullMember) {
  Writer writer;
  writer.WriteHeader(1);
  writer.WriteBinaryLibrary(2, "Game");
  const std::vector<MemberDeclaration> members{{"times", MemberType::SystemClass(std::string(kInt32List))}};
  writer.WriteClassWithMembersAndTypes(1, "ScoreData", members, 2);
  writer.WriteObjectNull();
  writer.WriteMessageEnd();
  const ReadResult result = platform::nrbf::Read(writer.bytes());
  ASSERT_TRUE(result.HasGraph()) << result.error()->message;
  EXPECT_TRUE(result.graph()->root().AsClass()->FindMember("times")->IsNull());
}

TEST(Writer, ATextOf128BytesOrMoreGetsALongerLengthPrefix) {
  for (const std::size_t length : {0U, 127U, 128U, 300U, 20000U}) {
    SCOPED_TRACE(length);
    const std::string text(length, 'x');
    Writer writer;
    writer.WriteHeader(1);
    writer.WriteBinaryObjectString(1, text);
    writer.WriteMessageEnd();
    // Each prefix byte carries seven bits of the length. So 127 fits in one byte, 128 and 300 take
    // two, and 20000, being over 0x3FFF, takes three.
    const std::size_t prefixBytes = length < 0x80 ? 1 : length < 0x4000 ? 2 : 3;
    // The header takes 17 bytes, the string record 1 for its code and 4 for its id, and the
    // message end 1. A text of 300 bytes gives 17 + 1 + 4 + 2 + 300 + 1 = 325.
    EXPECT_EQ(writer.bytes().size(), 17 + 1 + 4 + prefixBytes + length + 1);
    const ReadResult result = platform::nrbf::Read(writer.bytes());
    ASSERT_TRUE(result.HasGraph()) << result.error()->message;
    EXPECT_EQ(result.graph()->root().AsString()->value, text);
  }
}

}  // namespace
