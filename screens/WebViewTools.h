#pragma once
// The privacy web view. A component on the home screen's root: at its first
// frame it makes the Java web-view object and registers its own object path
// there; the page then answers by by-name messages to that path.
//
// What the page may ask for goes through one process-wide table of named
// actions. Only the names below can be registered, the handlers are plain
// functions (they hold no screen), and a message's text only ever selects a
// table entry and is handed to it as its parameter: it is never used as a
// path, an address or a command.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/MessageReceiver.h"

namespace PrivacyWebViewTools {

// The platform side of the web view.
class ViewTools {
 public:
  virtual ~ViewTools() = default;
  virtual void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr, const std::string& language,
                              const std::string& privacyUrl) = 0;
  virtual void CloseHtml() = 0;
};

// The Java class "com.zenquil.privacywebtools.WebViewTools" over the bridge.
class AndroidViewTools : public ViewTools {
 public:
  static constexpr const char* kClassName = "com.zenquil.privacywebtools.WebViewTools";
  // Creates the Java object and registers objectPath as its receiver;
  // throws engine::JavaException when the class is missing.
  explicit AndroidViewTools(const std::string& objectPath);
  void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr, const std::string& language,
                      const std::string& privacyUrl) override;
  void CloseHtml() override;

 private:
  engine::JavaObject _ajo;
};

// A page action: takes the message's parameter (absent when it had none).
using JsAction = void (*)(const std::optional<std::string>& parameter);

class WebViewTools : public engine::Behaviour, public engine::MessageReceiver {
 public:
  static constexpr const char* OPEN_WEB_STATE = "OpenWebSate";
  static constexpr const char* DELETE_PLAYER_DATA = "DeletePlayerData";
  static constexpr const char* OPEN_EMAIL = "OpenEmail";

  // Sets (or replaces) the action of one of the three names above; any other
  // name, or a null action, is refused with a log line (false).
  static bool RegistJsInterfaceAction(const std::string& interfaceName, JsAction action);
  // The registered action of that name, or null.
  static JsAction FindAction(const std::string& interfaceName);
  // Empties the table (tests; also the static reset).
  static void ClearActions();

  // The object path: each ancestor's name and "/" from the top, then the
  // object's own name.
  std::string getFullName() const;
  void OpenPrivacyWeb(const std::string& path, const std::string& isGdpr = "0", const std::string& language = "#",
                      const std::string& privacyUrl = "#");
  void CloseHtml();
  bool HasViewTools() const { return viewTools != nullptr; }

  // ---- messages from the page
  // "action" or "action?parameter" (split at the first "?"): runs the
  // registered action; an unknown one is ignored, a failing one logged.
  static void OnJsCall(const std::string& msg);
  static void OpenWebSate(const std::string& msg);
  static void DeletePlayerData(const std::string& msg);
  static void OpenEmail(const std::string& msg);

  void Start() override;
  bool ReceiveMessage(const std::string& method, const std::string& value) override;
  std::string TypeName() const override { return "WebViewTools"; }

 private:
  static void CallNamed(const char* name, const std::string& msg, const char* logPrefix);
  std::unique_ptr<ViewTools> viewTools;
};

}  // namespace PrivacyWebViewTools
