// The JSON text model of the analytics properties: value texts from outside
// (answers, remote configuration) read as an object, a value, an array, a
// quoted text and a number, printed again, and put through both property-text
// builders. The first byte picks the reader; the rest is the text. Only the
// model's own JsonError may leave a reader.
//
// What must hold: a number that reads prints as a text that reads back to it,
// and a quoted text the printer makes reads back to the text it quoted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/JsonObject.h"
#include "services/SessionStringToJson.h"
#include "services/StringToJson.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

volatile size_t gSink = 0;

void Walk(const Json::JsonProperty& p, int depth = 0) {
  gSink = gSink + static_cast<size_t>(p.Type()) + p.Value().size();
  if (depth > 64) return;
  if (p.Type() == Json::JsonPropertyType::Array)
    for (const auto& item : p.Items()) Walk(item, depth + 1);
  if (p.Type() == Json::JsonPropertyType::Object)
    for (const auto& name : p.Object().GetPropertyNames())
      if (const Json::JsonProperty* member = p.Object()[name]) Walk(*member, depth + 1);
  (void)p.GetValue();
  (void)p.Count();
}

void CheckNumber(std::string_view text) {
  double value = 0;
  if (!Json::ParseNumber(text, value)) return;
  double again = 0;
  if (!Json::ParseNumber(Json::FormatNumber(value), again) || again != value) std::abort();
}

void CheckQuoted(std::string_view text) {
  if (Json::JsonProperty::ParseString(Json::QuoteText(text)) != text) std::abort();
  const Json::JsonProperty read(Json::JsonProperty::Text(std::string(text)).ToString());
  if (read.Type() != Json::JsonPropertyType::String || read.Value() != text) std::abort();
}

void Builders(const std::string& text) {
  const Json::JsonProperty value(text);
  const Json::JsonProperty asText = Json::JsonProperty::Text(text);
  gSink = gSink + StringToJson::ToJson("k", value, true).size() + StringToJson::ToJson("k", asText, false).size();
  gSink = gSink + StringToJson::ToJson(StringToJson::Strings{"a", "b"}, std::vector<Json::JsonProperty>{value, asText}, true).size();
  gSink = gSink + StringToJson::ToJson("k", std::vector<Json::ArrayElement>{value, Json::NamedValues{{"n", asText}}}, true).size();
  gSink = gSink + StringToJson::ToGroupJson({"g", "h"}, {asText, std::vector<Json::ArrayElement>{asText, value}}).size();
  gSink = gSink + SessionStringToJson::ToJson("k", std::vector<Json::JsonProperty>{value, asText}, false).size();
  gSink = gSink + SessionStringToJson::ToGroupJson({"g"}, {asText}).size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(fuzz_support::AsText(data + 1, size - 1));
  try {
    switch (data[0] % 6) {
      case 0: {
        Json::JsonObject object(text);
        gSink = gSink + object.ToString().size();
        for (const auto& name : object.GetPropertyNames())
          if (const Json::JsonProperty* member = object[name]) Walk(*member);
        break;
      }
      case 1: {
        const Json::JsonProperty value(text);
        Walk(value);
        gSink = gSink + value.ToString().size();
        break;
      }
      case 2:
        for (const auto& item : Json::JsonProperty::ParseArray(text)) Walk(item);
        break;
      case 3:
        gSink = gSink + Json::JsonProperty::ParseString(text).size();
        CheckQuoted(text);
        break;
      case 4:
        CheckNumber(text);
        break;
      default:
        Builders(text);
        break;
    }
  } catch (const Json::JsonError&) {
    // The model's refusal of a text it cannot read.
  }
  return 0;
}
