/*
 * Pins down how the JSON model prints and reads text, and what the builders on top of it produce.
 * A JsonProperty made from a C string goes through the parser and may become any type, while
 * JsonProperty::Text keeps the characters as a string. The table tests build or parse a value and
 * compare its ToString with an exact text, so blanks and member order count. The builder tests
 * compare whole strings in the same way, including results that are not complete JSON.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/JsonObject.h"
#include "services/SessionStringToJson.h"
#include "services/StringToJson.h"

namespace {

using Json::JsonObject;
using Json::JsonProperty;
using Json::JsonPropertyType;

// Members keep the order given. Names that differ only in case would fall together into one
// member, because Set treats them as equal.
JsonObject Obj(std::vector<std::pair<std::string, JsonProperty>> members) {
  JsonObject o;
  for (auto& [name, value] : members) o.Set(name, std::move(value));
  return o;
}

struct PrintCase {
  const char* what;
  JsonProperty value;
  const char* printed;
};

TEST(JsonText, PrintsInTheFixedLayout) {
  const std::vector<PrintCase> cases = {
      {"one text member", Obj({{"location", "open"}}), R"({"location": "open"})"},
      {"members without blanks between", Obj({{"a", 1}, {"b", JsonProperty::Text("x")}, {"c", true}}),
       R"({"a": 1,"b": "x","c": true})"},
      {"array of numbers", JsonProperty(std::vector<JsonProperty>{1, 2}), "[1, 2]"},
      {"empty array", JsonProperty(std::vector<JsonProperty>{}), "[]"},
      {"empty object", JsonObject(), "{}"},
      {"nested objects", Obj({{"a", Obj({{"b", Obj({{"c", nullptr}})}})}}), R"({"a": {"b": {"c": null}}})"},
      {"array of objects and texts", JsonProperty(std::vector<JsonProperty>{Obj({{"k", false}}), JsonProperty::Text("t")}),
       R"([{"k": false}, "t"])"},
      {"negative integer", -42, "-42"},
      {"1e3 as digits", JsonProperty("1e3"), "1000"},
      {"large integral value as digits", 1e20, "100000000000000000000"},
      {"fraction", 0.25, "0.25"},
      {"quote in a text", JsonProperty::Text(R"(say "hi")"), R"("say \"hi\"")"},
      {"backslash and controls", JsonProperty::Text("a\\b\n\t\x01"), R"("a\\b\n\t\u0001")"},
      {"text with none of those", JsonProperty::Text("g1 / é"), R"("g1 / é")"},
      {"null", JsonProperty(), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.printed) << c.what;
}

// The type is checked besides the printed text, so a value read as the wrong kind is reported as
// such.
struct ParseCase {
  const char* text;
  JsonPropertyType type;
  const char* printed;  // of the parsed value
};

TEST(JsonText, ParsesValueTexts) {
  const std::vector<ParseCase> cases = {
      {"open", JsonPropertyType::String, R"("open")"},
      {"5", JsonPropertyType::Number, "5"},
      {"12", JsonPropertyType::Number, "12"},
      {R"("12")", JsonPropertyType::String, R"("12")"},
      {"'single'", JsonPropertyType::String, R"("single")"},
      {"yes", JsonPropertyType::String, R"("yes")"},
      {"true", JsonPropertyType::Bool, "true"},
      {"false", JsonPropertyType::Bool, "false"},
      {"null", JsonPropertyType::Null, "null"},
      {"True", JsonPropertyType::String, R"("True")"},
      {"0x10", JsonPropertyType::String, R"("0x10")"},
      {"nan", JsonPropertyType::String, R"("nan")"},
      {"Infinity", JsonPropertyType::String, R"("Infinity")"},
      {"1e400", JsonPropertyType::String, R"("1e400")"},
      {" -1.5e2 ", JsonPropertyType::Number, "-150"},
      {"1,000", JsonPropertyType::Number, "1000"},
      {",1", JsonPropertyType::String, R"(",1")"},
      {".5", JsonPropertyType::Number, "0.5"},
      {"", JsonPropertyType::String, R"("")"},
      {R"(")", JsonPropertyType::String, R"("\"")"},
      {R"("\u0041\n\"\x")", JsonPropertyType::String, R"("A\n\"")"},
      {R"("\ud83d\ude00")", JsonPropertyType::String, "\"\xF0\x9F\x98\x80\""},
      {R"("\ud83dx")", JsonPropertyType::String, "\"\xEF\xBF\xBDx\""},
      {R"("in "side" stays")", JsonPropertyType::String, R"("in \"side\" stays")"},
      {"[true, false]", JsonPropertyType::Array, R"([true, " false"])"},
      {R"(["a,b", 'c', [1,2], {"k": 1}])", JsonPropertyType::Array, R"(["a,b", "c", [1, 2], {"k": 1}])"},
      {R"({"a": 1, "b": "x y", "c": [1, 2], "d": {"e": true}})", JsonPropertyType::Object,
       R"({"a": 1,"b": "x y","c": [1, 2],"d": {"e": true}})"},
  };
  for (const auto& c : cases) {
    JsonProperty p(c.text);
    EXPECT_EQ(p.Type(), c.type) << c.text;
    EXPECT_EQ(p.ToString(), c.printed) << c.text;
  }
}

// Array items are split at the comma and keep the blank after it, and " false" is not the exact
// word. Numbers do not suffer from this, as "[1, 2]" gives two numbers, nor do member values:
// {"e": true} above yields a Bool.
TEST(JsonText, ArrayOfTrueFalseKeepsTheBlank) {
  JsonProperty p("[true, false]");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_TRUE(p[0]->IsTrue());
  EXPECT_EQ(p[1]->Type(), JsonPropertyType::String);
  EXPECT_EQ(p[1]->Value(), " false");
}

TEST(JsonText, MalformedTextsAreTheModelsErrors) {
  // In order: an array left open, a quote left open, an escape with two hex digits instead of
  // four, an escape with a letter that is not hex, and one closing brace too many.
  const std::vector<const char*> bad = {"[1, [2]", R"(["a])", R"("\u41")", R"("\u00G1")", R"({"a": 1}})"};
  for (const char* text : bad) EXPECT_THROW(JsonProperty{text}, Json::JsonError) << text;
  EXPECT_THROW(JsonObject("not an object"), Json::JsonError);
  // JSON has no form for these two, so they are refused when the value is made. The word "nan"
  // given as text is a plain string instead.
  EXPECT_THROW(JsonProperty(std::numeric_limits<double>::quiet_NaN()), Json::JsonError);
  EXPECT_THROW(JsonProperty(std::numeric_limits<double>::infinity()), Json::JsonError);
  JsonProperty text = JsonProperty::Text("x");
  EXPECT_THROW(text.Add(1), Json::JsonError);
  EXPECT_THROW(text.Set("k", 1), Json::JsonError);
  // Reading a name from a value that is no object gives null, while writing to it throws.
  EXPECT_EQ(text["k"], nullptr);
}

TEST(JsonText, NumbersIgnoreTheProcessLocale) {
  // A null argument only asks for the current locale. The text is copied because a later setlocale
  // call may overwrite the buffer behind the pointer.
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // German writes "," before the decimals and "." between thousands, the reverse of what is
  // expected here, so a conversion that followed the locale would change both results.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "German locale missing (scripts/setup installs it)";
  EXPECT_EQ(JsonProperty("1,000.5").ToString(), "1000.5");
  EXPECT_EQ(JsonProperty(0.25).ToString(), "0.25");
  // The locale belongs to the whole process and would carry over into later tests. The checks
  // above are EXPECT, so a failed one still gets here.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(JsonText, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  JsonObject o;
  o.Set("step", 1);
  o.Set("other", 2);
  // Replaces the value of "step" in place: it keeps its position and its first spelling, and only
  // the 1 becomes 3.
  o.Set("Step", 3);
  EXPECT_EQ(o.ToString(), R"({"step": 3,"other": 2})");
  ASSERT_NE(o["STEP"], nullptr);
  EXPECT_EQ(o["STEP"]->Number(), 3);
  o.RemoveProperty("OTHER");
  EXPECT_EQ(o.GetPropertyNames(), std::vector<std::string>{"step"});
  // The same holds for names read from a text.
  EXPECT_EQ(JsonObject(R"({"Step": 1, "step": 2})").ToString(), R"({"Step": 2})");
}

TEST(JsonText, ArraysGrowFromNullAndIndexLikeTheModel) {
  JsonProperty p;
  p.Add(1);
  p.Add("two");
  EXPECT_EQ(p.Type(), JsonPropertyType::Array);
  EXPECT_EQ(p.ToString(), R"([1, "two"])");
  EXPECT_EQ(p[2], nullptr);
  JsonProperty single(7);
  // A single value acts as a list of one: index 0 is the value itself and index 1 is past the end,
  // which gives null rather than an error.
  EXPECT_EQ(single[0], &single);
  EXPECT_EQ(single[1], nullptr);
  EXPECT_EQ(single.Count(), 1);
  EXPECT_EQ(single.Items().size(), 1u);
  single.Clear();
  EXPECT_EQ(single.Type(), JsonPropertyType::Null);
  // An object without members counts as null here, although it prints as "{}".
  EXPECT_TRUE(JsonObject().IsNull());
  EXPECT_FALSE(JsonObject(R"({"a": 1})").IsNull());
}

TEST(JsonBuilders, SignStripsEveryOuterBrace) {
  EXPECT_EQ(StringToJson::ToJson("a", 1, true), R"({"a": 1})");
  EXPECT_EQ(StringToJson::ToJson("a", 1, false), R"("a": 1)");
  // The full text ends in three closing braces and all of them are stripped, not just the
  // outermost. The result is left unbalanced, so it is not JSON by itself.
  JsonProperty nested(JsonObject(R"({"b": {"c": 1}})"));
  EXPECT_EQ(StringToJson::ToJson("a", nested, false), R"("a": {"b": {"c": 1)");
  // The third key has no value and is dropped.
  EXPECT_EQ(StringToJson::ToJson(std::vector<std::string>{"a", "b", "c"}, {1, "x"}, true), R"({"a": 1,"b": "x"})");
  // The entries come out ordered by id: {3, 4} is given first and printed last.
  EXPECT_EQ(StringToJson::ToJsonValueArray("k", {{3, 4}, {1, 2}}),
            R"({"k": [{"id": 1,"num": 2}, {"id": 3,"num": 4}]})");
}

TEST(JsonBuilders, ArraysTurnNamedValuesIntoObjects) {
  // A plain value stays an item of its own, while a set of named values becomes one object holding
  // all of its pairs.
  std::vector<Json::ArrayElement> items = {JsonProperty(1),
                                           Json::NamedValues{{"aatest_zq_all", JsonProperty::Text("g1")},
                                                             {"aatest_all", JsonProperty::Text("g2")}}};
  EXPECT_EQ(StringToJson::ToJson("listabtest", items, true),
            R"({"listabtest": [1, {"aatest_zq_all": "g1","aatest_all": "g2"}]})");
  EXPECT_EQ(SessionStringToJson::ToJson("k", std::vector<JsonProperty>{1, 2}, true), R"({"k": [1, 2]})");
}

struct GroupCase {
  const char* what;
  std::vector<std::string> keys;
  std::vector<Json::GroupItem> items;
  const char* text;
};

// A text that is itself a whole object, from "{" to "}", goes in as a nested object without
// quotes. "{open" has no closing brace and stays a quoted string. Keys beyond the number of items
// are left out.
TEST(JsonBuilders, GroupedTextUnwrapsOnlyNestedObjectTexts) {
  using Elements = std::vector<Json::ArrayElement>;
  const std::vector<GroupCase> cases = {
      {"plain values", {"a", "b"}, {JsonProperty(1), JsonProperty::Text("x")}, R"({"a": 1,"b": "x"})"},
      {"a list", {"k"}, {Elements{JsonProperty(1), JsonProperty(2)}}, R"({"k": [1, 2]})"},
      {"nested object text, then a plain text before the closing brace",
       {"card", "tag"},
       {JsonProperty::Text(R"({"id": 3,"name": "x"})"), JsonProperty::Text("y")},
       R"({"card": {"id": 3,"name": "x"},"tag": "y"})"},
      {"nested object texts in a list",
       {"card_reward"},
       {Elements{JsonProperty::Text(R"({"a": 1})"), JsonProperty::Text(R"({"b": 2})")}},
       R"({"card_reward": [{"a": 1}, {"b": 2}]})"},
      {"a text that only starts with a brace stays text", {"t"}, {JsonProperty::Text("{open")}, R"({"t": "{open"})"},
      {"more keys than items", {"a", "b"}, {JsonProperty(1)}, R"({"a": 1})"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringToJson::ToGroupJson(c.keys, c.items), c.text) << c.what;
}

}  // namespace
