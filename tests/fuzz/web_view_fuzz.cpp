// The privacy page's messages: any bytes as one message, sent as the page
// would (the first byte picks OnJsCall or one of the three named messages).
// The dispatcher may only ever reach a registered action, with the action
// name and parameter the message itself spells.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "screens/WebViewTools.h"
#include "tests/fuzz/FuzzSupport.h"

using PrivacyWebViewTools::WebViewTools;

namespace {

struct Seen {
  const char* name = nullptr;
  std::optional<std::string> parameter;
  int calls = 0;
} seen;

void Record(const char* name, const std::optional<std::string>& p) {
  seen.name = name;
  seen.parameter = p;
  ++seen.calls;
}
void OnState(const std::optional<std::string>& p) { Record(WebViewTools::OPEN_WEB_STATE, p); }
void OnDelete(const std::optional<std::string>& p) { Record(WebViewTools::DELETE_PLAYER_DATA, p); }
void OnEmail(const std::optional<std::string>& p) { Record(WebViewTools::OPEN_EMAIL, p); }

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::Init();
  WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_WEB_STATE, &OnState);
  WebViewTools::RegistJsInterfaceAction(WebViewTools::DELETE_PLAYER_DATA, &OnDelete);
  WebViewTools::RegistJsInterfaceAction(WebViewTools::OPEN_EMAIL, &OnEmail);
  // A name outside the table never gets in.
  const std::string text(fuzz_support::AsText(data, size));
  Check(!WebViewTools::RegistJsInterfaceAction(text.substr(0, text.find('?')) + "!", &OnEmail));
  if (size == 0) return 0;
  const uint8_t kind = data[0] % 4;
  const std::string msg = text.substr(1);
  seen = {};
  switch (kind) {
    case 0: {
      WebViewTools::OnJsCall(msg);
      const size_t mark = msg.find('?');
      const std::string action = msg.substr(0, mark);
      const bool known = action == WebViewTools::OPEN_WEB_STATE || action == WebViewTools::DELETE_PLAYER_DATA ||
                         action == WebViewTools::OPEN_EMAIL;
      Check(seen.calls == (known ? 1 : 0));
      if (known) {
        Check(action == seen.name);
        Check(seen.parameter == (mark == std::string::npos ? std::nullopt : std::optional(msg.substr(mark + 1))));
      }
      break;
    }
    case 1: WebViewTools::OpenWebSate(msg); break;
    case 2: WebViewTools::DeletePlayerData(msg); break;
    default: WebViewTools::OpenEmail(msg); break;
  }
  if (kind != 0) Check(seen.calls == 1 && seen.parameter == msg);
  return 0;
}
