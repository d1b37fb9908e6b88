/*
 * Checks the bundle container and the byte masks that go with it. SmallBundle makes a file through
 * Write, while RawBundle lays one out by hand so that an index Write did not produce can reach
 * Parse. The tests read good files back and expect Parse to refuse damaged ones, odd indexes and
 * repeated names. The mask tests work on plain byte arrays and need no container.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/assets/BundleFormat.h"

namespace {

using namespace engine::bundle;

// Bytes wrap modulo 256, so k[3] = 145 + 111 = 256 becomes 0. As 37 is odd, the 27 bytes all
// differ, and a key index that is off shows up in the result.
MaskKey TestKey() {
  MaskKey k{};
  for (size_t i = 0; i < k.size(); ++i) k[i] = static_cast<uint8_t>(0x91 + 37 * i);
  return k;
}

// The entries leave their two numbers at 0; the round trip still reads back 3 and 5 bytes, so
// Write takes the lengths from the data.
std::vector<uint8_t> SmallBundle() {
  PayloadEntry a;
  a.entry = {"hello", "text", 0, 0, {}};
  a.data = {'h', 'i', '!'};
  PayloadEntry b;
  b.entry = {"sheet", "texture", 0, 0, {SpriteInfo{"dot", {1, 2, 3, 4}, {0.5f, 0.5f}, {1, 1, 1, 1}}}};
  b.data = {1, 2, 3, 4, 5};
  return Write({a, b});
}

// A file around a hand-written index, with a correct header and CRC.
std::vector<uint8_t> RawBundle(const std::string& index, size_t payloadBytes) {
  // The payload starts at the next multiple of 16 after the 64-byte header and the index: an index
  // of 62 bytes ends at 126, so the payload starts at 128.
  size_t dataOffset = (64 + index.size() + 15) / 16 * 16;
  std::vector<uint8_t> b(dataOffset + payloadBytes, 0);
  b[0] = 'Z', b[1] = 'Q', b[2] = 'A', b[3] = 'B', b[4] = 1;
  // Numbers in the header are little-endian: the index size at byte 8, the checksum at 12, the
  // payload's offset at 16.
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(index.size() >> (8 * i));
  for (int i = 0; i < 8; ++i) b[16 + i] = static_cast<uint8_t>(uint64_t(dataOffset) >> (8 * i));
  std::copy(index.begin(), index.end(), b.begin() + 64);
  // The checksum covers everything after the header, so it has to be taken once the index is in
  // place.
  uint32_t crc = Crc32(std::span<const uint8_t>(b).subspan(64));
  for (int i = 0; i < 4; ++i) b[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return b;
}

TEST(HeadMask, MasksOnlyTheFirstFiftyBytesWithTheRepeatingKey) {
  const MaskKey key = TestKey();
  // The lengths sit on both sides of the two limits, the key's 27 bytes and the 50 masked ones.
  // Byte 27 starts the key again at key[0], byte 49 uses key[22] and byte 50 stays as it was.
  for (size_t length : {0u, 1u, 26u, 27u, 28u, 49u, 50u, 51u, 4096u}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> plain(length);
    std::iota(plain.begin(), plain.end(), uint8_t{7});
    std::vector<uint8_t> data = plain;
    ApplyHeadMask(data, key);
    for (size_t i = 0; i < length; ++i) {
      uint8_t expected = i < 50 ? static_cast<uint8_t>(plain[i] ^ key[i % 27]) : plain[i];
      ASSERT_EQ(data[i], expected) << "byte " << i;
    }
    ApplyHeadMask(data, key);
    EXPECT_EQ(data, plain);  // masking is its own inverse
  }
}

TEST(HeadMask, FullMaskCoversEveryByte) {
  const MaskKey key = TestKey();
  // Zero bytes turn into the key itself under XOR, so the result can be compared with it directly.
  // Both positions checked lie beyond the head mask's 50 bytes.
  std::vector<uint8_t> data(100, 0);
  ApplyFullMask(data, key);
  EXPECT_EQ(data[99], key[99 % 27]);
  EXPECT_EQ(data[60], key[60 % 27]);
}

TEST(MaskKeyText, AcceptsOnlyFiftyFourHexDigits) {
  auto k = ParseMaskKey("7c4538206452b8746f940504bf56b7df250580255b9ab790527431");
  ASSERT_TRUE(k);
  EXPECT_EQ((*k)[0], 0x7c);
  EXPECT_EQ((*k)[26], 0x31);
  EXPECT_TRUE(ParseMaskKey("7C4538206452B8746F940504BF56B7DF250580255B9AB790527431"));
  // Empty, far too short, one digit short, one digit too many, and the right length with letters
  // that are not hex.
  for (const char* bad : {"", "7c45", "7c4538206452b8746f940504bf56b7df250580255b9ab79052743",
                          "7c4538206452b8746f940504bf56b7df250580255b9ab7905274311",
                          "zz4538206452b8746f940504bf56b7df250580255b9ab790527431"})
    EXPECT_FALSE(ParseMaskKey(bad)) << bad;
}

TEST(Crc32, MatchesTheStandardCheckValue) {
  const std::string s = "123456789";
  EXPECT_EQ(Crc32({reinterpret_cast<const uint8_t*>(s.data()), s.size()}), 0xCBF43926u);
}

TEST(Container, RoundTripsEntriesAndSprites) {
  std::string error;
  // The file is a temporary that is gone after this line, yet payloads are read further down: the
  // container has to hold the bytes itself.
  auto c = Parse(SmallBundle(), &error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->entries().size(), 2u);
  const Entry* hello = c->Find("hello");
  ASSERT_TRUE(hello);
  auto p = c->Payload(*hello);
  EXPECT_EQ(std::string(p.begin(), p.end()), "hi!");
  const Entry* sheet = c->Find("sheet");
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->sprites.size(), 1u);
  EXPECT_EQ(sheet->sprites[0].name, "dot");
  EXPECT_EQ(sheet->sprites[0].rect, (engine::Rect{1, 2, 3, 4}));
  EXPECT_EQ(c->Payload(*sheet).size(), 5u);
  EXPECT_EQ(Write({}), Write({}));  // deterministic
}

// The checksum starts at byte 64, so it can't notice a change in the header. Parse has to check
// the header's bytes on its own, unused ones included, for this to hold at every position.
TEST(Container, AnySingleChangedByteIsRefused) {
  const auto good = SmallBundle();
  for (size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    bad[i] ^= 0x20;
    ASSERT_FALSE(Parse(bad)) << "byte " << i << " of " << good.size();
  }
}

TEST(Container, RefusesBrokenFiles) {
  auto good = SmallBundle();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases{{"empty", {}},
                          {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 64)},
                          {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
                          {"longer", [&] {
                             auto b = good;
                             b.push_back(0);
                             return b;
                           }()}};
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(Container, RefusesIndexesThatReachOutsideTheFile) {
  // 2 + 2 ends exactly at the payload's 4 bytes, the furthest an entry may reach.
  const char* ok = R"({"entries":[{"name":"a","type":"text","offset":2,"length":2}]})";
  EXPECT_TRUE(Parse(RawBundle(ok, 4)));
  // The checksum is right in each file, so the index itself must be the reason to refuse. An
  // offset of 5 is outside even with length 0. The huge numbers are 2^64 - 1: added in 64 bits,
  // offset plus length wraps to 1 or 0 and would look as if it fitted, so a plain sum is not
  // enough.
  for (const char* index : {
           R"({"entries":[{"name":"a","type":"text","offset":2,"length":3}]})",
           R"({"entries":[{"name":"a","type":"text","offset":5,"length":0}]})",
           R"({"entries":[{"name":"a","type":"text","offset":18446744073709551615,"length":2}]})",
           R"({"entries":[{"name":"a","type":"text","offset":1,"length":18446744073709551615}]})",
           R"({"entries":[{"name":"","type":"text","offset":0,"length":1}]})",
           R"({"entries":[{"name":"a","type":"text","offset":-1,"length":1}]})",
           R"({"entries":[{"name":"a","offset":0,"length":1}]})",
           R"({"entries":{}})",
           R"(not json)"}) {
    EXPECT_FALSE(Parse(RawBundle(index, 4))) << index;
  }
}

TEST(Container, RefusesDuplicateNames) {
  PayloadEntry a;
  a.entry = {"same", "text", 0, 0, {}};
  a.data = {'x'};
  std::string error;
  // Write accepts the repeated name without complaint; it is Parse that refuses it and says why.
  EXPECT_FALSE(Parse(Write({a, a}), &error));
  EXPECT_NE(error.find("twice"), std::string::npos);

  SpriteInfo same;
  same.name = "same";
  PayloadEntry sheet;
  sheet.entry = {"sheet", "texture", 0, 0, {same}};
  EXPECT_FALSE(Parse(Write({a, sheet}), &error));  // a sprite may not reuse an asset's name
}

}  // namespace
