// Standard Base64 decoding: padding, skipped blanks and what fails.
#include <gtest/gtest.h>

#include "engine/core/Base64.h"

namespace {

TEST(Base64, DecodesPaddedTextAndRefusesTheRest) {
  struct Case {
    const char* text;
    const char* bytes;  // nullptr: not Base64
  };
  const Case cases[] = {
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9v YmFy\r\n", "foobar"},
      {"Zm9", nullptr},      // not a whole group
      {"Zm9vY", nullptr},    // a lone sextet
      {"Z===", nullptr},     // three "="
      {"Zg==Zg==", nullptr}, // "=" before the end
      {"Zm9-", nullptr},     // URL-safe letters are not standard ones
  };
  for (const Case& c : cases) {
    auto bytes = engine::DecodeBase64(c.text);
    if (c.bytes) {
      ASSERT_TRUE(bytes.has_value()) << c.text;
      EXPECT_EQ(*bytes, c.bytes) << c.text;
    } else {
      EXPECT_FALSE(bytes.has_value()) << c.text;
    }
  }
  EXPECT_EQ(engine::DecodeBase64("/w==").value(), std::string("\xff"));
}

}  // namespace
