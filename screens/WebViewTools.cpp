/*
 * Links a Java web view to a process-wide table of plain-function handlers. Start builds the
 * bridge object with this component's path, and the open and close calls are forwarded to it.
 * Answers enter through ReceiveMessage, which picks a static method by name: OnJsCall finds the
 * action inside its text, while the other three look up a fixed name and hand over the whole text.
 * A handler has to be registered before its message arrives, because nothing is queued.
 */
#include "screens/WebViewTools.h"

#include <array>
#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"

namespace PrivacyWebViewTools {
namespace {

constexpr const char* kStringArg = "(Ljava/lang/String;)V";
constexpr const char* kFourStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// The only names a page action can be registered under.
constexpr std::array<std::string_view, 3> kActionNames{WebViewTools::OPEN_WEB_STATE, WebViewTools::DELETE_PLAYER_DATA,
                                                       WebViewTools::OPEN_EMAIL};

// Outlives every home screen: the last registration wins.
std::map<std::string, JsAction, std::less<>>& Actions() {
  // The initialiser runs on the first call only, so the reset is registered once. The lambda has
  // to run later, not during registration, because ClearActions calls Actions again while this
  // static is still being built.
  static std::map<std::string, JsAction, std::less<>> table = [] {
    engine::StaticResets::Register("screens.WebViewTools", [] { WebViewTools::ClearActions(); });
    return std::map<std::string, JsAction, std::less<>>{};
  }();
  return table;
}

}  // namespace

AndroidViewTools::AndroidViewTools(const std::string& objectPath)
    : _ajo(engine::JavaBridge::NewObject(kClassName, "()V")) {
  engine::JavaBridge::CallMethod(_ajo, "registCallBackGameObjectName", kStringArg, {objectPath});
}

void AndroidViewTools::OpenPrivacyWeb(const std::string& path, const std::string& isGdpr,
                                      const std::string& language, const std::string& privacyUrl) {
  engine::JavaBridge::CallMethod(_ajo, "openPrivacyWeb", kFourStrings, {path, isGdpr, language, privacyUrl});
}

void AndroidViewTools::CloseHtml() { engine::JavaBridge::CallMethod(_ajo, "closeHtml", "()V"); }

bool WebViewTools::RegistJsInterfaceAction(const std::string& interfaceName, JsAction action) {
  bool known = false;
  for (std::string_view name : kActionNames) known = known || name == interfaceName;
  if (!known || !action) {
    engine::Log::Warning("WebViewTools: refused to register the page action \"" + interfaceName + "\"");
    return false;
  }
  Actions()[interfaceName] = action;
  return true;
}

JsAction WebViewTools::FindAction(const std::string& interfaceName) {
  auto& table = Actions();
  // find adds no entry for an unknown name, which the index operator would do.
  auto it = table.find(interfaceName);
  return it == table.end() ? nullptr : it->second;
}

void WebViewTools::ClearActions() { Actions().clear(); }

std::string WebViewTools::getFullName() const {
  const engine::Object* o = object();
  return o ? o->Path() : std::string();
}

void WebViewTools::Start() {
  try {
    // The pointer is assigned only after construction succeeds, so an exception leaves it null on
    // a first start, and the open and close calls then do nothing.
    viewTools = std::make_unique<AndroidViewTools>(getFullName());
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("WebViewTools: no web view: ") + e.what());
  }
}

void WebViewTools::OpenPrivacyWeb(const std::string& path, const std::string& isGdpr, const std::string& language,
                                  const std::string& privacyUrl) {
  if (viewTools) viewTools->OpenPrivacyWeb(path, isGdpr, language, privacyUrl);
}

void WebViewTools::CloseHtml() {
  if (viewTools) viewTools->CloseHtml();
}

void WebViewTools::OnJsCall(const std::string& msg) {
  engine::Log::Debug("WebViewTools: OnJsCall: " + msg);
  try {
    // "OpenEmail?a?b" gives the action "OpenEmail" and the parameter "a?b". Without a mark, npos
    // makes substr take the whole text and the parameter stays absent; "OpenEmail?" gives one that
    // is present but empty.
    const size_t mark = msg.find('?');
    const std::string action = msg.substr(0, mark);
    std::optional<std::string> parameter;
    if (mark != std::string::npos) parameter = msg.substr(mark + 1);
    if (JsAction handler = FindAction(action)) handler(parameter);
  } catch (...) {
    engine::Log::Error("WebViewTools\xEF\xBC\x9AWrong JS Msg [" + msg + "]");
  }
}

void WebViewTools::CallNamed(const char* name, const std::string& msg, const char* logPrefix) {
  // The text is passed as a present parameter even when it is empty, unlike a text without a mark
  // in OnJsCall.
  if (JsAction handler = FindAction(name)) handler(msg);
  engine::Log::Debug(logPrefix + msg);
}

void WebViewTools::OpenWebSate(const std::string& msg) {
  CallNamed(OPEN_WEB_STATE, msg, "WebViewTools:open web state:");
}

void WebViewTools::DeletePlayerData(const std::string& msg) {
  CallNamed(DELETE_PLAYER_DATA, msg, "WebViewTools:Delete Player Data:");
}

void WebViewTools::OpenEmail(const std::string& msg) { CallNamed(OPEN_EMAIL, msg, "WebViewTools:openEmail:"); }

// True means that the method name was recognised, not that a handler was registered or succeeded.
bool WebViewTools::ReceiveMessage(const std::string& method, const std::string& value) {
  if (method == "OnJsCall")
    OnJsCall(value);
  else if (method == OPEN_WEB_STATE)
    OpenWebSate(value);
  else if (method == DELETE_PLAYER_DATA)
    DeletePlayerData(value);
  else if (method == OPEN_EMAIL)
    OpenEmail(value);
  else
    return false;
  return true;
}

}  // namespace PrivacyWebViewTools
