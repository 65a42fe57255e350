// The driver's JSON: what it writes must be valid JSON that any reader takes back unchanged.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <utility>

#include "app/driver/Json.h"

namespace tg::json {
namespace {

TEST(Json, WritesEveryKindInInsertionOrder) {
  // The keys are out of alphabetical order on purpose: a writer that sorted them would put "a"
  // first and fail the comparison.
  Value v = Value::object()
                .set("b", true)
                .set("n", nullptr)
                .set("i", -42)
                .set("d", 0.5)
                .set("s", "x")
                .set("a", Value::array().push(1).push(Value::array()).push(Value::object()));
  EXPECT_EQ(write(v), R"({"b":true,"n":null,"i":-42,"d":0.5,"s":"x","a":[1,[],{}]})");
}

TEST(Json, NumbersAreShortAndNeverInvalid) {
  struct Case {
    Value value;
    const char* text;
  };
  // JSON has no spelling for NaN or infinity, so both become null. Negative zero loses its sign,
  // and 2.9999999999999942 keeps all 17 digits because fewer would read back as a different
  // double.
  const Case cases[] = {
      {Value(0.3f), "0.3"},  // a float prints as its own shortest form, not as a double
      {Value(1.0f), "1"},
      {Value(2.9999999999999942), "2.9999999999999942"},
      {Value(uint64_t{1} << 40), "1099511627776"},
      {Value(-0.0), "0"},
      {Value(1e300), "1e+300"},
      {Value(std::numeric_limits<double>::quiet_NaN()), "null"},
      {Value(std::numeric_limits<float>::infinity()), "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(write(c.value), c.text);
}

TEST(Json, StringsAreEscapedAsJsonRequires) {
  EXPECT_EQ(quote("a\"b\\c/"), R"("a\"b\\c/")");
  EXPECT_EQ(quote("\n\r\t\b\f"), R"("\n\r\t\b\f")");
  // The explicit length of 3 keeps the NUL in the string; built from the bare literal, it would
  // end before it.
  EXPECT_EQ(quote(std::string("\x01\x1f\0", 3)), R"("\u0001\u001f\u0000")");
  // JSON requires escapes only below 0x20, for the quote and for the backslash, so 0x7f passes
  // unescaped.
  EXPECT_EQ(quote("\x7f"), "\"\x7f\"");
  // Well-formed UTF-8 passes as it is; broken bytes, overlong forms and surrogates do not.
  EXPECT_EQ(quote("é🐅"), "\"é🐅\"");
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xff
  // escape.
  EXPECT_EQ(quote("a\xff"
                  "b"),
            R"("a\ufffdb")");
  EXPECT_EQ(quote("\xc3"), R"("\ufffd")");
  // Each rejected byte gets its own replacement: two for this overlong slash, three for the
  // encoded surrogate U+D800 below.
  EXPECT_EQ(quote("\xc0\xaf"), R"("\ufffd\ufffd")");
  EXPECT_EQ(quote("\xed\xa0\x80"), R"("\ufffd\ufffd\ufffd")");
}

TEST(Json, ReadsBackWhatItWrites) {
  Value v = Value::object()
                .set("text", std::string("tab\t quote\" nul\0 tiger🐅", 22))
                .set("list", Value::array().push(-1.25).push(1e-7).push(false).push(nullptr))
                .set("nested", Value::object().set("k", Value::array()));
  std::optional<Value> back = parse(write(v));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, v);
}

TEST(Json, ReadsEscapesAndWhiteSpace) {
  std::optional<Value> v = parse(" { \"a\" : [ 1 , 2e2 , \"\\u00e9\\ud83d\\udc05\\/\" ] }\n");
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["a"][0].asNumber(), 1);
  EXPECT_EQ((*v)["a"][1].asNumber(), 200);
  EXPECT_EQ((*v)["a"][2].asString(), "é🐅/");
}

TEST(Json, RefusesWhatIsNotJson) {
  const char* bad[] = {"",        "{",         "[1,]",    "{\"a\" 1}", "{\"a\":1,}",  "01",
                       "1.",      ".5",        "+1",      "-",         "tru",         "nul",
                       "\"open",  "\"a\x01\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"", "\"\\udc00\"",
                       "[1] [2]", "{1:2}",     "NaN",     "Infinity",  "1e400"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(parse(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // These brackets balance, so only the depth of nesting can make the parser refuse them.
  EXPECT_FALSE(parse(std::string(1000, '[') + std::string(1000, ']')));
}

// A number read from a text may be of any size; as an int it stays within an int's range.
TEST(Json, AnIntOfAnyNumberReadIsCutToAnInt) {
  // Fractions are cut toward zero, so -2.9 gives -2, and values outside the range stop at the
  // nearest limit: 2147483648 is one too many and gives 2147483647.
  const std::pair<const char*, int> cases[] = {
      {"1e99", std::numeric_limits<int>::max()},
      {"-1e99", std::numeric_limits<int>::min()},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483649", std::numeric_limits<int>::min()},
      {"-2.9", -2},
      {"7.99", 7},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<Value> v = parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(v->asInt(), expected) << text;
  }
}

TEST(Json, ReadersRefuseTheWrongKind) {
  Value v = Value::object().set("n", 1);
  EXPECT_THROW(v["n"].asString(), std::logic_error);
  // Looking up a missing key throws and does not insert it, as the has() check below confirms on
  // the same object.
  EXPECT_THROW(v["missing"], std::out_of_range);
  EXPECT_THROW(Value::array()[0], std::out_of_range);
  EXPECT_FALSE(v.has("missing"));
}

}  // namespace
}  // namespace tg::json
