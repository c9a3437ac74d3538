/*
 * Feeds damaged byte streams to the reader and checks that it gives an error instead of a graph
 * or, where a changed byte still leaves an acceptable stream, a graph that can be walked. The
 * input comes from three sources: hand-built streams, the proper prefixes of the valid save files,
 * and those files with one byte changed at a time. ByteBuilder and the small helpers here write
 * the hand-built streams, and DescribeShape turns graphs into text so that two of them can be
 * compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/nrbf/Reader.h"
#include "tests/nrbf/NrbfTestSupport.h"

namespace {

using nrbf_test::ByteBuilder;
using platform::nrbf::BinaryType;
using platform::nrbf::PrimitiveType;
using platform::nrbf::ReadResult;
using platform::nrbf::RecordType;

// The largest value an Int32 count can hold, which the expected messages print as 2147483647. A
// reader that reserved memory for such a count before checking it would ask for gigabytes.
constexpr std::int32_t kFarBeyond = 0x7FFFFFFF;

// `count` Holder records, each holding the next in its one Object member and the last holding
// null: inline, one inside the other's member value, or as separate records joined by references.
enum class Chaining { Inline, ByReference };
// Only the first record carries the class layout; the later ones name record 1 as their metadata.
// The two forms differ in what follows a record's head. With a count of 2, ByReference writes
// record 1, a reference to 2, record 2 and a null, so record 1 is complete before record 2 begins.
// Inline leaves the reference out, so record 2 itself stands where the value of record 1's member
// is expected.
std::vector<std::byte> ChainOfHolders(std::size_t count, Chaining chaining) {
  ByteBuilder builder;
  builder.Header(1);
  for (std::size_t index = 1; index <= count; ++index) {
    const auto objectId = static_cast<std::int32_t>(index);
    if (index == 1) {
      builder.OneMemberClass(objectId, BinaryType::Object);
    } else {
      builder.ClassWithId(objectId, 1);
    }
    if (index == count) {
      builder.Null();
    } else if (chaining == Chaining::ByReference) {
      // The target is always a later record, so the reader meets the reference before the object
      // it names.
      builder.Reference(objectId + 1);
    }
  }
  return builder.End().bytes();
}

// A Holder whose one member has the given type, followed by the given value bytes.
std::vector<std::byte> HolderHolding(BinaryType type, PrimitiveType primitiveType,
                                     const std::function<void(ByteBuilder&)>& writeValue) {
  ByteBuilder builder;
  builder.Header(1).OneMemberClass(1, type, primitiveType);
  writeValue(builder);
  return builder.End().bytes();
}

// The Int32 argument has no effect, because OneMemberClass writes a primitive type only for
// Primitive and PrimitiveArray members.
std::vector<std::byte> HolderOfObject(const std::function<void(ByteBuilder&)>& writeValue) {
  return HolderHolding(BinaryType::Object, PrimitiveType::Int32, writeValue);
}

// The string gets object id 1, the root id in the header, so the length or the text is the only
// thing left to be wrong. The callback writes the length itself, since ByteBuilder::Text could
// only produce a matching one.
std::vector<std::byte> RootString(const std::function<void(ByteBuilder&)>& writeLengthAndText) {
  ByteBuilder builder;
  builder.Header(1).Code(RecordType::BinaryObjectString).Int32(1);
  writeLengthAndText(builder);
  return builder.End().bytes();
}

// The length prefix is correct here, so a refusal must come from the text. In the cases below,
// 0xED 0xA0 0x80 would decode to the surrogate U+D800, 0xF4 0x90 0x80 0x80 to U+110000, one past
// the last code point, and 0xE2 0x82 are the first two bytes of a three-byte character.
std::vector<std::byte> RootStringWithBytes(std::initializer_list<std::uint8_t> text) {
  return RootString([&](ByteBuilder& builder) {
    // The count is a single byte, so a text must stay below 128 bytes; from there on the top bit
    // would announce another length byte.
    builder.Byte(static_cast<std::uint8_t>(text.size()));
    for (const std::uint8_t byte : text) {
      builder.Byte(byte);
    }
  });
}

// One stream the reader must refuse. The name appears only in the trace of a failing test.
struct MalformedCase {
  std::string name;
  std::vector<std::byte> bytes;
  // A part of the error message, which shows that decoding stopped for the intended reason.
  std::string fault;
};

// Each stream is kept valid up to the fault it is named for, because the reader reports the first
// problem it meets and the test looks for that message. When a case is added, its ids, root id and
// message end should therefore be right unless they are the point of the case.
std::vector<MalformedCase> MalformedCases() {
  // Counts are refused by comparing them with what the stream can still hold. The array one
  // element short claims 3 Int32 values, which need 12 bytes, but only two values and the message
  // end follow, 9 bytes. A null run is also held against the free slots of its array: 3 nulls do
  // not fit into 2 elements, and a run of 0 is refused as well. The nesting cases use the limit
  // plus one, 65 records, the shallowest chain that has to fail.
  return {
      {"empty input", {}, "runs past the end"},
      {"no header", ByteBuilder().End().bytes(), "does not start with a stream header"},
      {"format version 2.0", ByteBuilder().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End().bytes(),
       "unsupported format version 2.0"},
      {"no message end", ByteBuilder().Header(1).String(1, "a").bytes(), "runs past the end"},
      {"data after the message end", ByteBuilder().Header(1).String(1, "a").End().Byte(0).bytes(),
       "continues after the end of the message"},
      {"string length 0x7FFFFFFF", RootString([](ByteBuilder& builder) {
         // Each byte gives seven bits, lowest first, and a set top bit means that another byte
         // follows. Four times 0xFF gives 28 one bits and 0x07 adds three more, which makes
         // 0x7FFFFFFF. With 0x08 as the fifth byte, as in a case below, bit 31 would be set, which
         // is too large.
         builder.Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07).Text("abc");
       }),
       "runs past the end"},
      {"string length prefix of six bytes",
       RootString([](ByteBuilder& builder) { builder.Byte(0x81).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0); }),
       "longer than five bytes or beyond 31 bits"},
      {"string length beyond 31 bits",
       RootString([](ByteBuilder& builder) { builder.Byte(0x81).Byte(0x80).Byte(0x80).Byte(0x80).Byte(0x08); }),
       "longer than five bytes or beyond 31 bits"},
      {"string of a lone continuation byte", RootStringWithBytes({'a', 0x80}), "not valid UTF-8"},
      {"string with an overlong encoding", RootStringWithBytes({0xC0, 0xAF}), "not valid UTF-8"},
      {"string with a surrogate", RootStringWithBytes({0xED, 0xA0, 0x80}), "not valid UTF-8"},
      {"string beyond the last code point", RootStringWithBytes({0xF4, 0x90, 0x80, 0x80}), "not valid UTF-8"},
      {"string ending inside a character", RootStringWithBytes({0xE2, 0x82}), "not valid UTF-8"},
      {"member count 0x7FFFFFFF", ByteBuilder().Header(1).UntypedClassHead(1, kFarBeyond).Text("item").End().bytes(),
       "member count 2147483647 is beyond"},
      {"negative member count", ByteBuilder().Header(1).UntypedClassHead(1, -1).End().bytes(),
       "member count -1 is beyond"},
      {"primitive array length 0x7FFFFFFF",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySinglePrimitive, 1, kFarBeyond)
           .Code(PrimitiveType::Int32)
           .Int32(5)
           .Int32(6)
           .End()
           .bytes(),
       "array length 2147483647 is beyond"},
      {"primitive array one element short",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySinglePrimitive, 1, 3)
           .Code(PrimitiveType::Int32)
           .Int32(5)
           .Int32(6)
           .End()
           .bytes(),
       "array length 3 is beyond"},
      {"object array length 0x7FFFFFFF",
       ByteBuilder().Header(1).ArrayHead(RecordType::ArraySingleObject, 1, kFarBeyond).Null().End().bytes(),
       "array length 2147483647 is beyond"},
      {"null run of 0x7FFFFFFF in a two-element array",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySingleObject, 1, 2)
           .Code(RecordType::ObjectNullMultiple)
           .Int32(kFarBeyond)
           .End()
           .bytes(),
       "null count 2147483647 is beyond"},
      {"short null run past the end of its array",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySingleObject, 1, 2)
           .Code(RecordType::ObjectNullMultiple256)
           .Byte(3)
           .End()
           .bytes(),
       "goes past the end of its array"},
      {"empty null run",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySingleObject, 1, 2)
           .Code(RecordType::ObjectNullMultiple256)
           .Byte(0)
           .Null()
           .Null()
           .End()
           .bytes(),
       "is empty or goes past the end"},
      {"null run among class members",
       HolderOfObject([](ByteBuilder& builder) { builder.Code(RecordType::ObjectNullMultiple256).Byte(1); }),
       "stands among class members"},
      {"reference to a missing object", HolderOfObject([](ByteBuilder& builder) { builder.Reference(7); }),
       "reference to object 7, which the data does not hold"},
      {"missing root object", ByteBuilder().Header(5).String(1, "a").End().bytes(), "the root object 5 is not"},
      {"reference to itself", HolderOfObject([](ByteBuilder& builder) { builder.Reference(1); }), "cycle"},
      {"reference cycle of two records",
       ByteBuilder()
           .Header(1)
           .OneMemberClass(1, BinaryType::Object)
           .Reference(2)
           .ClassWithId(2, 1)
           .Reference(1)
           .End()
           .bytes(),
       "cycle"},
      {"records nested inline one level too deep",
       ChainOfHolders(platform::nrbf::kMaximumNesting + 1, Chaining::Inline), "nested more than 64 levels deep"},
      {"references nested one level too deep",
       ChainOfHolders(platform::nrbf::kMaximumNesting + 1, Chaining::ByReference), "nested more than 64 levels deep"},
      // An inline chain this deep would exhaust the call stack of a recursive reader.
      {"records nested inline a hundred thousand deep", ChainOfHolders(100000, Chaining::Inline),
       "nested more than 64 levels deep"},
      {"object id used twice", ByteBuilder().Header(1).String(1, "a").String(1, "b").End().bytes(), "used twice"},
      {"object id 0", ByteBuilder().Header(0).String(0, "a").End().bytes(), "object id 0 is not allowed"},
      {"library declared twice", ByteBuilder().Header(1).Library(2, "A").Library(2, "B").String(1, "a").End().bytes(),
       "declared twice"},
      {"class of an undeclared library",
       ByteBuilder()
           .Header(1)
           .Code(RecordType::ClassWithMembers)
           .Int32(1)
           .Text("Holder")
           .Int32(0)
           .Int32(9)
           .End()
           .bytes(),
       "library id 9 was not declared before"},
      {"class record of unread metadata", ByteBuilder().Header(1).ClassWithId(1, 9).End().bytes(),
       "no class record with id 9"},
      {"boolean of value 2",
       HolderHolding(BinaryType::Primitive, PrimitiveType::Boolean, [](ByteBuilder& builder) { builder.Byte(2); }),
       "neither 0 nor 1"},
      {"boolean array element of value 2",
       ByteBuilder()
           .Header(1)
           .ArrayHead(RecordType::ArraySinglePrimitive, 1, 2)
           .Code(PrimitiveType::Boolean)
           .Byte(1)
           .Byte(2)
           .End()
           .bytes(),
       "neither 0 nor 1"},
      {"unknown member type",
       ByteBuilder()
           .Header(1)
           .Code(RecordType::SystemClassWithMembersAndTypes)
           .Int32(1)
           .Text("Holder")
           .Int32(1)
           .Text("item")
           .Byte(8)
           .End()
           .bytes(),
       "unknown member type 8"},
      {"Char member",
       HolderHolding(BinaryType::Primitive, PrimitiveType::Char, [](ByteBuilder& builder) { builder.Byte('a'); }),
       "unsupported primitive type 3"},
      {"String as a primitive member type",
       HolderHolding(BinaryType::Primitive, PrimitiveType::String, [](ByteBuilder& builder) { builder.Text("a"); }),
       "unsupported primitive type 18"},
      {"primitive type 0",
       ByteBuilder().Header(1).ArrayHead(RecordType::ArraySinglePrimitive, 1, 0).Byte(0).End().bytes(),
       "unsupported primitive type 0"},
      {"BinaryArray record", ByteBuilder().Header(1).Code(RecordType::BinaryArray).Int32(1).End().bytes(),
       "unsupported record type 7"},
      {"unknown record type", ByteBuilder().Header(1).Byte(0x20).End().bytes(), "unexpected record type 32"},
      {"member reference at the top level", ByteBuilder().Header(1).String(1, "a").Reference(1).End().bytes(),
       "unexpected record type 9"},
      {"second header", ByteBuilder().Header(1).Header(1).End().bytes(), "unexpected record type 0"},
      {"message end among class members", HolderOfObject([](ByteBuilder& builder) { builder.End(); }),
       "unexpected record type 11"},
      {"string member holding a class",
       HolderHolding(BinaryType::String, PrimitiveType::Int32,
                     [](ByteBuilder& builder) { builder.OneMemberClass(2, BinaryType::Object).Null(); }),
       "a record stands where a member of another type is declared"},
      {"Int32 array member referring to a Boolean array",
       HolderHolding(
           BinaryType::PrimitiveArray, PrimitiveType::Int32,
           [](ByteBuilder& builder) {
             // The reference is the member's value, and array 2 follows as a record of its own.
             // Its type is unknown when the reference is read, so the mismatch can only be found
             // later. The array is empty, so the declared element type alone has to give it away.
             builder.Reference(2).ArrayHead(RecordType::ArraySinglePrimitive, 2, 0).Code(PrimitiveType::Boolean);
           }),
       "reference to a record of another type"},
      {"boxed primitive in a string member",
       HolderHolding(BinaryType::String, PrimitiveType::Int32,
                     [](ByteBuilder& builder) {
                       // The boxed Int32 is well formed in itself; only the member's declared
                       // type, String, forbids it.
                       builder.Code(RecordType::MemberPrimitiveTyped).Code(PrimitiveType::Int32).Int32(5);
                     }),
       "a primitive stands where a member of another type is declared"},
      {"repeated member name",
       ByteBuilder().Header(1).UntypedClassHead(1, 2).Text("a").Text("a").Null().Null().End().bytes(),
       "member name \"a\" is repeated"},
  };
}

// Runs all hand-built cases in one test, with the case name in the trace of a failure.
TEST(DamagedInput, EachMalformedStreamGivesNoRecordWithTheReason) {
  for (const MalformedCase& testCase : MalformedCases()) {
    SCOPED_TRACE(testCase.name);
    const ReadResult result = platform::nrbf::Read(testCase.bytes);
    // This has to end the test on failure, because the lines after it read the error, which is
    // there only when there is no graph.
    ASSERT_FALSE(result.HasGraph());
    // Only a part of the message is compared, and the whole message is printed when that part is
    // missing.
    EXPECT_NE(result.error()->message.find(testCase.fault), std::string::npos) << result.error()->message;
    // The offset may equal the size, which is where a read past the end is noticed.
    EXPECT_LE(result.error()->offset, testCase.bytes.size());
  }
}

// Cuts each file at every length from 0 to one byte short of the whole. Even the cut that loses
// only the last byte must be refused, so the reader may not treat the end of the input as the end
// of the message.
TEST(DamagedInput, EveryTruncationOfAValidFileGivesNoRecord) {
  for (const std::string& fileName : nrbf_test::SaveTestFileNames()) {
    SCOPED_TRACE(fileName);
    const std::vector<std::byte> bytes = nrbf_test::ReadSaveTestFile(fileName);
    // The whole file must decode first; otherwise the refusals below would say nothing about the
    // cut.
    ASSERT_TRUE(platform::nrbf::Read(bytes).HasGraph());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      const ReadResult result = platform::nrbf::Read(std::span(bytes).first(length));
      ASSERT_FALSE(result.HasGraph()) << "kept " << length << " bytes";
      // The bound is the shortened length, not the file's size, so an offset in the part cut off
      // would fail.
      EXPECT_LE(result.error()->offset, length);
    }
  }
}

// One way to change a single byte, given as a function from the old byte to the new one.
struct Damage {
  std::string name;
  std::function<std::byte(std::byte)> apply;
  // Whether the damage turns every byte of a text, a boolean, a record or member type and the
  // high byte of any count or id into one the reader must refuse; then the only damage it may
  // accept is to the value of a number.
  bool breaksEveryStructuralByte;
};

// Each byte of each file damaged in turn. Where the damage leaves a stream the reader accepts,
// walking the decoded graph must still succeed.
TEST(DamagedInput, ADamagedByteGivesNoRecordOrAGraphOfTheSameShape) {
  // Flipping the top bit turns a boolean 0 or 1 into 0x80 or 0x81, the zero high byte of a small
  // count into a negative sign, and an ASCII letter into a byte that cannot stand before another
  // letter in UTF-8. Flipping the lowest bit is milder: a boolean 0 becomes a valid 1, and the i
  // of a name becomes an h. A stream changed that way may be accepted with another shape, so its
  // flag is false.
  const std::vector<Damage> damages{
      {"xor 0xFF", [](std::byte byte) { return byte ^ std::byte{0xFF}; }, true},
      {"xor 0x80", [](std::byte byte) { return byte ^ std::byte{0x80}; }, true},
      {"xor 0x01", [](std::byte byte) { return byte ^ std::byte{0x01}; }, false},
      {"set to 0x00", [](std::byte) { return std::byte{0x00}; }, false},
      {"set to 0x7F", [](std::byte) { return std::byte{0x7F}; }, false},
  };
  for (const std::string& fileName : nrbf_test::SaveTestFileNames()) {
    const std::vector<std::byte> original = nrbf_test::ReadSaveTestFile(fileName);
    const ReadResult originalResult = platform::nrbf::Read(original);
    ASSERT_TRUE(originalResult.HasGraph());
    // Taken once from the undamaged file, as the shape that accepted streams are compared with.
    const std::string originalShape = nrbf_test::DescribeShape(*originalResult.graph());
    for (const Damage& damage : damages) {
      for (std::size_t offset = 0; offset < original.size(); ++offset) {
        SCOPED_TRACE(fileName + ", " + damage.name + " at byte " + std::to_string(offset));
        // Each round starts from a fresh copy, so damage never adds up and at most one byte
        // differs from the file.
        std::vector<std::byte> damaged = original;
        // The two set damages leave a byte alone that already has their value. The stream is then
        // the valid file itself and is accepted.
        damaged[offset] = damage.apply(damaged[offset]);
        const ReadResult result = platform::nrbf::Read(damaged);
        // A refusal is a good result for every kind of damage, so only accepted streams are looked
        // at further.
        if (!result.HasGraph()) {
          continue;
        }
        // The walk is made even when its text is not compared, because DescribeShape follows every
        // member and element and fails the test if the graph is too deep.
        const std::string shape = nrbf_test::DescribeShape(*result.graph());
        if (damage.breaksEveryStructuralByte) {
          // Shapes leave out primitive values, so changed numbers pass. An Int32 of 65 whose low
          // byte is xored with 0xFF reads as 190, yet gives the same shape.
          EXPECT_EQ(shape, originalShape);
        }
      }
    }
  }
}

}  // namespace
