/*
 * Forwards the game's requests for ads, analytics, configuration, leaderboards and device services
 * to static methods of one Java class. Answers that come later are arranged beforehand: a
 * set...CallBack helper sends a callback type number, an object name and a method name through
 * Register and subscribeCallBackFunctions. Registration catches its errors and logs them, whereas
 * the plain forwarding calls let them through, as main's InternalPathFromNative expects when it
 * falls back to the default folder. The short Java method names are part of the contract with the
 * Java side and have to match it exactly.
 */
#include "bridge/ZQSDK.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "bridge/JavaCall.h"
#include "bridge/ZQSDKParse.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace {
using zqsdk_java::CallStatic;
using Strings = ZQSDK::Strings;

// Shared by all calls made through Sdk, so the class lookup is done on first use and then kept.
zqsdk_java::ClassHandle androidClass(ZQSDK::kJavaClass);

// R defaults to void, so a call without a result needs no template argument. Arguments are taken
// by value and their deduced types form the descriptor: a std::string becomes a Java String, but a
// bare string literal would not compile as an argument because JavaSig has no case for it.
template <class R = void, class... A>
R Sdk(const char* method, A... args) {
  return CallStatic<R>(androidClass, method, std::move(args)...);
}

// The text goes out at Info level, so a failed registration shows in the log only and the caller
// is not told.
void LogCaught(const char* operation, const std::exception& e) {
  engine::Log::Info(std::string("Error when HarluneIAPSDK.") + operation + ":" + e.what());
}

// One registration of a helper: a handler (whose method name is sent) or a
// plain method name.
struct Registration {
  // The pointers refer to the setter's own parameters and are not owned. They hold because the
  // list is used up within the Register call that receives it.
  int32_t type;
  const ZQSDK::Handler* handler = nullptr;
  const std::string* name = nullptr;
};

// Sends the registrations in list order; helper serves only to name the setter in the log. A
// missing handler ends the loop, so the entries before it stay registered and those after it are
// not sent: with an empty close handler in setAdShowCloseClickCallBack, type 6 is registered while
// 7 and 50 are not. A failing Java call does not end the loop, since subscribeCallBackFunctions
// catches it.
void Register(const char* helper, const std::string& objectName, std::initializer_list<Registration> list) {
  try {
    for (const auto& r : list) {
      std::string method;
      if (r.handler) {
        // Both halves are required, although only the method name crosses to Java; fn itself is
        // just tested for being set.
        if (!r.handler->fn || r.handler->method.empty())
          throw std::invalid_argument("the handler for callback type " + std::to_string(r.type) + " is missing");
        method = r.handler->method;
      } else {
        // A plain name is sent as it stands, without the check that a handler gets.
        method = *r.name;
      }
      ZQSDK::subscribeCallBackFunctions(r.type, objectName, method);
    }
  } catch (const std::exception& e) {
    LogCaught(helper, e);
  }
}

// H and N fill exactly one of the two pointers, which is how Register tells the kinds apart.
// Register reads name without a null test, so an entry must have one or the other.
Registration H(int32_t type, const ZQSDK::Handler& h) { return {type, &h, nullptr}; }
Registration N(int32_t type, const std::string& name) { return {type, nullptr, &name}; }

// Only 1 means yes; 0, 2 or -1 all read as false.
bool ReadYes(int32_t v) { return v == 1; }
}  // namespace

// ---------------------------------------------------------------- core

void ZQSDK::subscribeCallBackFunctions(int32_t type, const std::string& objectName, const std::string& methodName) {
  // Catching here keeps one failed subscription from stopping the rest of a helper's list.
  try {
    Sdk("sbUCBFns", type, objectName, methodName);
  } catch (const std::exception& e) {
    LogCaught("subscribeCallBackFunctions", e);
  }
}

// Writes to the engine's log and makes no Java call.
void ZQSDK::ZQSDKDebugLog(const std::string& message) { engine::Log::Info("[ZQSDK bridge] " + message); }

// Does nothing on this platform; the arguments are ignored.
void ZQSDK::TestAnrEvent(const std::string&, int64_t, int64_t) {}

std::string ZQSDK::getZQSDKVersion() { return Sdk<std::string>("getSDKVersion"); }

// Compares the dotted parts as numbers from the left, and the first difference decides. Installed
// "v1.10.0" against "1.9" gives true, because 10 > 9, where a text comparison would say the
// opposite. If the version cannot be fetched or a compared part is not a number, the answer is
// false and an error is logged.
bool ZQSDK::isZQSDKVersionUpperEqual(const std::string& ver) {
  std::string wanted = ver;
  if (!wanted.empty() && wanted.front() == 'v') wanted.erase(0, 1);
  // Captures wanted by reference after the leading v is removed, so the log shows the version as
  // it was compared.
  auto fail = [&] {
    engine::Log::Error("-----isZQSDKVersionUpperEqual-----Invalid params on [isZQSDKVersionUpperEqual]:" + wanted);
    return false;
  };
  try {
    std::string installed = getZQSDKVersion();
    if (!installed.empty() && installed.front() == 'v') installed.erase(0, 1);
    auto have = zqsdk_parse::Split(installed, '.');
    auto want = zqsdk_parse::Split(wanted, '.');
    // Only parts that both versions have are compared, so an installed 4.2.1 satisfies 4.2.
    size_t n = std::min(have.size(), want.size());
    for (size_t i = 0; i < n; ++i) {
      int32_t a = 0, b = 0;
      // Parts are parsed one pair at a time, so text after the deciding part does no harm:
      // "2.0.beta" against "1.9.1" is settled at 2 > 1.
      if (!zqsdk_parse::TryParseInt32(have[i], a) || !zqsdk_parse::TryParseInt32(want[i], b)) return fail();
      if (a > b) return true;
      if (a < b) return false;
    }
    return true;
  } catch (const std::exception&) {
    return fail();
  }
}

// ---------------------------------------------------------------- registration helpers

void ZQSDK::setLocalVideoCallBackName(const std::string& o, const Handler& closed) {
  // The pattern of the setters below: o names the receiving object, and the number is the callback
  // type the Java side knows the event by. The numbers must agree with that side, so they cannot
  // be renumbered here alone.
  Register("setLocalVideoCallBackName", o, {H(29, closed)});
}
void ZQSDK::setBannerShowCallBack(const std::string& o, const Handler& show) {
  Register("setBannerShowCallBack", o, {H(67, show)});
}
void ZQSDK::setBannerFailedCallBack(const std::string& o, const Handler& failed) {
  Register("setBannerFailedCallBack", o, {H(70, failed)});
}
void ZQSDK::setBannerClickCallBack(const std::string& o, const Handler& click) {
  Register("setBannerClickCallBack", o, {H(73, click)});
}
void ZQSDK::setAdShowCloseClickCallBack(const std::string& o, const Handler& show, const Handler& close,
                                        const Handler& click) {
  // The types of one helper need not be neighbours: show and close are 6 and 7, but click is 50.
  Register("setAdShowCloseClickCallBack", o, {H(6, show), H(7, close), H(50, click)});
}
void ZQSDK::setAdFetchCallBack(const std::string& o, const Handler& loadSuccess, const Handler& loadFailed) {
  // Success has the higher number here, 54 against 53 for failure, unlike the other success and
  // failure pairs.
  Register("setAdFetchCallBack", o, {H(54, loadSuccess), H(53, loadFailed)});
}
void ZQSDK::setRewardVedioCallBack(const std::string& o, const Handler& finished, const Handler& notFinished) {
  Register("setRewardVedioCallBack", o, {H(10, finished), H(11, notFinished)});
}
void ZQSDK::setFacebookLoginCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFacebookLoginCallBack", o, {H(23, success), H(24, failed)});
}
void ZQSDK::setFacebookReqPublishPermissionCallBack(const std::string& o, const Handler& success,
                                                    const Handler& failed) {
  Register("setFacebookReqPublishPermissionCallBack", o, {H(30, success), H(31, failed)});
}
void ZQSDK::setFacebookGetFriendsImageCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFacebookGetFriendsImageCallBack", o, {H(48, success), H(49, failed)});
}
void ZQSDK::setFacebookShareCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFacebookShareCallBack", o, {H(25, success), H(26, failed)});
}
void ZQSDK::setFacebookInviteCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFacebookInviteCallBack", o, {H(27, success), H(28, failed)});
}
void ZQSDK::setFacebookGetGameFriendsCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFacebookGetGameFriendsCallBack", o, {H(71, success), H(72, failed)});
}
void ZQSDK::setFireBaseGetScoresCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFireBaseGetScoresCallBack", o, {H(55, success), H(56, failed)});
}
void ZQSDK::setFireBaseDownloadFileCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFireBaseDownloadFileCallBack", o, {H(57, success), H(58, failed)});
}
// Mixes the two kinds: success is a checked handler, failure a bare method name. The handler comes
// first, so if it is missing the failure name is not registered either.
void ZQSDK::setFireBaseDownloadFileCallBack(const std::string& o, const Handler& success,
                                            const std::string& failedMethod) {
  Register("setFireBaseDownloadFileCallBack", o, {H(57, success), N(58, failedMethod)});
}
void ZQSDK::setFireBaseGetMetaDataCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFireBaseGetMetaDataCallBack", o, {H(59, success), H(60, failed)});
}
void ZQSDK::setFireBaseIsNeedDownloadFileCallBack(const std::string& o, const Handler& answer) {
  Register("setFireBaseIsNeedDownloadFileCallBack", o, {H(61, answer)});
}
// Registers the same type 61 as the handler overload, but by name, so no function object is
// needed.
void ZQSDK::setFireBaseIsNeedDownloadFileCallBack(const std::string& o, const std::string& method) {
  Register("setFireBaseIsNeedDownloadFileCallBack", o, {N(61, method)});
}
void ZQSDK::setFireBaseInfoboxGetUpdateCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setFireBaseInfoboxGetUpdateCallBack", o, {H(63, success), H(64, failed)});
}
void ZQSDK::setFireBaseInfoboxIsNeedUpdateCallBack(const std::string& o, const Handler& answer) {
  Register("setFireBaseInfoboxIsNeedUpdateCallBack", o, {H(62, answer)});
}
void ZQSDK::setSelectAlbumCallBack(const std::string& o, const Handler& success) {
  Register("setSelectAlbumCallBack", o, {H(65, success)});
}
void ZQSDK::setTenjinDeepLinkCallBack(const std::string& o, const Handler& link) {
  Register("setTenjinDeepLinkCallBack", o, {H(66, link)});
}
void ZQSDK::setShowGDPRDialogCallBack_android(const std::string& o, const std::string& method) {
  Register("setShowGDPRDialogCallBack_android", o, {N(68, method)});
}
void ZQSDK::setGetGameCenterScoresCallBack_android(const std::string& o, const std::string& method) {
  Register("setGetGameCenterScoresCallBack_android", o, {N(69, method)});
}
void ZQSDK::setGoogleLoginCallBack(const std::string& o, const Handler& success, const Handler& failed) {
  Register("setGoogleLoginCallBack", o, {H(75, success), H(76, failed)});
}
void ZQSDK::setGetUserInfoCallBack(const std::string& o, const Handler& answer) {
  Register("setGetUserInfoCallBack", o, {H(77, answer)});
}
void ZQSDK::setGetGlobalLeaderBoardCallBack(const std::string& o, const Handler& answer) {
  Register("setGetGlobalLeaderBoardCallBack", o, {H(78, answer)});
}
void ZQSDK::setGetLocalLeaderBoardCallBack(const std::string& o, const Handler& answer) {
  Register("setGetLocalLeaderBoardCallBack", o, {H(79, answer)});
}
void ZQSDK::setGetFriendsLeaderBoardCallBack(const std::string& o, const Handler& answer) {
  Register("setGetFriendsLeaderBoardCallBack", o, {H(80, answer)});
}
void ZQSDK::setActiveRankClaimRewardCallBack(const std::string& o, const Handler& answer) {
  Register("setActiveRankClaimRewardCallBack", o, {H(81, answer)});
}
// Shares type 81 with the handler overload above; a change of the number has to be made in both.
// The same goes for 82, 83 and 84 below.
void ZQSDK::setActiveRankClaimRewardCallBack(const std::string& o, const std::string& method) {
  Register("setActiveRankClaimRewardCallBack", o, {N(81, method)});
}
void ZQSDK::setGetActiveTimeRankCallBack(const std::string& o, const Handler& answer) {
  Register("setGetActiveTimeRankCallBack", o, {H(82, answer)});
}
void ZQSDK::setGetActiveTimeRankCallBack(const std::string& o, const std::string& method) {
  Register("setGetActiveTimeRankCallBack", o, {N(82, method)});
}
void ZQSDK::setJoinActiveCallBack(const std::string& o, const Handler& answer) {
  Register("setJoinActiveCallBack", o, {H(83, answer)});
}
void ZQSDK::setJoinActiveCallBack(const std::string& o, const std::string& method) {
  Register("setJoinActiveCallBack", o, {N(83, method)});
}
void ZQSDK::setActiveUploadScoreCallBack(const std::string& o, const Handler& answer) {
  Register("setActiveUploadScoreCallBack", o, {H(84, answer)});
}
void ZQSDK::setActiveUploadScoreCallBack(const std::string& o, const std::string& method) {
  Register("setActiveUploadScoreCallBack", o, {N(84, method)});
}
void ZQSDK::setOnNewIntentCallBack(const std::string& o, const Handler& answer) {
  Register("setOnNewIntentCallBack", o, {H(86, answer)});
}
// The two _ios setters and the Apple login setter accept their arguments and register nothing, so
// their handlers are not announced to Java.
void ZQSDK::setShowGDPRDialogCallBack_ios(const std::string&, const Handler&) {}
void ZQSDK::setGetGameCenterScoresCallBack_ios(const std::string&, const Handler&) {}
void ZQSDK::setAppleIDLoginCallBack(const std::string&, const Handler&, const Handler&) {}

// ---------------------------------------------------------------- ads

void ZQSDK::initAmazonVideo(const std::string& appkey, const std::string& bannerslotid,
                            const std::string& interslotid, const std::string& rvslotid) {
  // Four strings of the same type: the compiler cannot notice a swapped pair, so the order has to
  // follow the Java method's.
  Sdk("iAznVo", appkey, bannerslotid, interslotid, rvslotid);
}
// count and both flags cross as plain Java ints beside the String array, unchanged.
void ZQSDK::initBannerNav(const Strings& adunits, int32_t count, int32_t isBottom, int32_t isAutoShow) {
  Sdk("iBNav", adunits, count, isBottom, isAutoShow);
  // Zero and negative values both count as no automatic show, and that affects only this log line.
  if (isAutoShow <= 0) ZQSDKDebugLog("reachbanner init not autoshow");
}
// The second parameter is dropped: Java receives the array alone, with the descriptor
// ([Ljava/lang/String;)V. initRewardVideoGroup does the same.
void ZQSDK::initInterstitialGroup(const Strings& adunits, int32_t) { Sdk("iIG", adunits); }
void ZQSDK::initRewardVideoGroup(const Strings& adunits, int32_t) { Sdk("iRVG", adunits); }
void ZQSDK::showBanner() { Sdk("shB"); }
void ZQSDK::hideBanner() { Sdk("hdB"); }
// Hands back Java's int as it is, without ReadYes, so the caller decides which values mean yes.
int32_t ZQSDK::isCanShowInterstitialGroup(const std::string& placement) { return Sdk<int32_t>("iCSIG", placement); }
std::string ZQSDK::showInterstitialGroup(const std::string& placement) {
  return Sdk<std::string>("shIG", placement);
}
// Uses the Java name of the overload above; the descriptor picks the method, ()Ljava/lang/String;
// here and (Ljava/lang/String;)Ljava/lang/String; there.
std::string ZQSDK::showInterstitialGroup() { return Sdk<std::string>("shIG"); }
int32_t ZQSDK::isCanShowRewardVideoGroup(const std::string& placement) { return Sdk<int32_t>("iCSRVG", placement); }
void ZQSDK::showRewardVideoGroup(const std::string& placement) { Sdk("shRVG", placement); }
void ZQSDK::showRewardVideoGroup() { Sdk("shRVG"); }
// The log line follows the Java call, so it appears only if the call did not throw. The other
// reach and trigger methods keep the same order.
void ZQSDK::reachPlacementBanner(const std::string& name) {
  Sdk("rhPmtBr", name);
  ZQSDKDebugLog("reachbanner " + name);
}
void ZQSDK::reachPlacementInterstitial(const std::string& name) {
  Sdk("rhPmtIl", name);
  ZQSDKDebugLog("reachinterstitial " + name);
}
void ZQSDK::reachPlacementRewardVideo(const std::string& name) {
  Sdk("rhPmtReo", name);
  ZQSDKDebugLog("reachreward " + name);
}
void ZQSDK::triggerPlacementInterstitial(const std::string& name) {
  Sdk("trPmtInl", name);
  ZQSDKDebugLog("triggerinterstitial " + name);
}
void ZQSDK::triggerPlacementRewardVideo(const std::string& name) {
  Sdk("trPmtReo", name);
  ZQSDKDebugLog("triggereward " + name);
}

// ---------------------------------------------------------------- analytics

void ZQSDK::firebaseEvent(const std::string& sName) { Sdk("fiE", sName); }
void ZQSDK::firebaseEvent(const std::string& sName, const std::string& sJsonProperty) {
  Sdk("fiEV", sName, sJsonProperty);
}
// Sends a second, empty string because fiEBt is called with two String parameters; leaving it out
// would change the descriptor and ask for another method.
void ZQSDK::firebaseEventBatch(const std::string& sName) { Sdk("fiEBt", sName, std::string()); }
void ZQSDK::firebaseSetUserProperty(const std::string& strName, const std::string& strValue) {
  Sdk("fiSUP", strName, strValue);
}
void ZQSDK::TGAEvent(const std::string& eventName, const std::string& eventProperties) {
  Sdk("TGE", eventName, eventProperties);
}
void ZQSDK::setTGAEventPublicProperties(const std::string& p) { Sdk("setTGEPP", p); }
void ZQSDK::setTGAUserProperties(const std::string& p) { Sdk("setTGUP", p); }
void ZQSDK::setTGAUserPropertiesOnce(const std::string& p) { Sdk("setTGUPO", p); }
void ZQSDK::AmazonKDSPublicEventProperty(const std::string& p) { Sdk("AoDPEPr", p); }
void ZQSDK::AmazonKDSEvent(const std::string& eventName, const std::string& eventProperties) {
  Sdk("AoDE", eventName, eventProperties);
}
void ZQSDK::AmazonKDSUserProperty(const std::string& p) { Sdk("AoDUPr", p); }
void ZQSDK::YAMEvent(const std::string& eventName, const std::string& eventProperties) {
  Sdk("YAME", eventName, eventProperties);
}
void ZQSDK::YAMSetUserProfile(const std::string& p) { Sdk("YAMSUP", p); }
void ZQSDK::addDayStartLevel() { Sdk("aDStLl"); }
void ZQSDK::addDayCompleteLevel() { Sdk("aDClLl"); }
void ZQSDK::gameLoadFinish() { Sdk("gLFi"); }
void ZQSDK::sendLevelEventToFB() { Sdk("sLlETFb"); }

// ---------------------------------------------------------------- remote configuration

std::string ZQSDK::getFireBaseCfgString(const std::string& strKey) { return Sdk<std::string>("getFiCS", strKey); }
// The int64_t result puts a J in the descriptor; narrowing it to int32_t would look for a method
// that returns a Java int.
int64_t ZQSDK::getFireBaseCfgLong(const std::string& strKey) { return Sdk<int64_t>("getFiCL", strKey); }
void ZQSDK::setIsNewUser(int32_t newUser) { Sdk("setIsNeUr", newUser); }
std::string ZQSDK::getFirebaseTestVaule1(int32_t nIndex) { return Sdk<std::string>("gFiTV1", nIndex); }
std::string ZQSDK::getFirebaseTestVaule2(int32_t nIndex) { return Sdk<std::string>("gFiTV2", nIndex); }
std::string ZQSDK::getFirebaseTestGroupID() { return Sdk<std::string>("gFiTGId"); }
std::string ZQSDK::getFirebaseTestTestID() { return Sdk<std::string>("gFiTTId"); }

// ---------------------------------------------------------------- consent and region

bool ZQSDK::isGDPRRegion() { return ReadYes(Sdk<int32_t>("isGDPRRegion")); }
void ZQSDK::setGDPRResult(int32_t nResult) { Sdk("sGRRlt", nResult); }
std::string ZQSDK::getCountryCode() { return Sdk<std::string>("gCnCd"); }
void ZQSDK::showCFSecond() { Sdk("showCFSecond"); }

// ---------------------------------------------------------------- leaderboards

void ZQSDK::authenticateLocalPlayer() { Sdk("gcahLP"); }
// The order of the arguments fixes the descriptor as (ILjava/lang/String;)V, the score before the
// category.
void ZQSDK::submitScoreToCatagory(int32_t score, const std::string& chcat) { Sdk("sbScTC", score, chcat); }
void ZQSDK::showGameCenter() { Sdk("shGC"); }
void ZQSDK::getGameCenterTopScores(const std::string& leaderboardID) { Sdk("gGCTSc", leaderboardID); }
void ZQSDK::getPlayerScore(const std::string& leaderboardID) { Sdk("gPySc", leaderboardID); }

// ---------------------------------------------------------------- mail, rating, sharing, pages

std::string ZQSDK::getEmailBody() { return Sdk<std::string>("gElBd"); }
std::string ZQSDK::getVersionName() { return Sdk<std::string>("ZQgVeN"); }

// Escapes text for a mailto URL byte by byte: a space becomes +, while control bytes, bytes above
// 0x7E and the listed punctuation become % and two lowercase hex digits. "a b&c" gives "a+b%26c",
// and a UTF-8 é gives "%c3%a9". Letters, digits and characters such as - . _ ~ stay as they are.
std::string ZQSDK::EscapeMailText(const std::string& text) {
  // Holds + and % themselves, so a literal plus turns into %2b and is not confused with an escaped
  // space.
  static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Three output characters per byte is the worst case, so appending never has to reallocate.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Where char is signed, a byte above 0x7F would be negative and b >> 4 would index outside
    // kHex.
    auto b = static_cast<unsigned char>(ch);
    if (b == 0x20) {
      out += '+';
    } else if (b < 0x20 || b > 0x7E || kEscaped.find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

// Opens the URL through engine::Application rather than Java. A refused open is turned into an
// exception so that it is logged in the same way as a thrown error; the caller learns of neither.
void ZQSDK::emailTo(const std::string& body, const std::string& address, const std::string& subject) {
  try {
    std::string url = "mailto:" + address + "?subject=" + EscapeMailText(subject) + "&body=" + EscapeMailText(body);
    if (!engine::Application::OpenURL(url)) throw std::runtime_error("the mail address could not be opened");
  } catch (const std::exception& e) {
    LogCaught("emailTo", e);
  }
}

void ZQSDK::mailWithMultiAttach(const std::string& address, const std::string& subject, const std::string& body,
                                const Strings& attachPath) {
  // Passes the texts unescaped, unlike emailTo, since they cross as Java strings and not inside a
  // URL. The attachment paths cross as a String array.
  Sdk("mlWMA", address, subject, body, attachPath);
}
void ZQSDK::rateAppSystem(const std::string& sname, const std::string& sid) { Sdk("sRaAp", sname, sid); }
void ZQSDK::shareApp(const std::string& stext, const std::string& img, const std::string& sname,
                     const std::string& sid) {
  Sdk("saA", stext, img, sname, sid);
}
void ZQSDK::openUrl(const std::string& strUrl) { Sdk("ZQOnU", strUrl); }

// ---------------------------------------------------------------- device and storage

std::string ZQSDK::GetInternalPath() { return Sdk<std::string>("GInPth"); }
void ZQSDK::setFirebaseReplaceDataComplete() { Sdk("sFiRpDC"); }
// Returns a number, while getVersionName returns text from a different Java method.
int32_t ZQSDK::getVersion() { return Sdk<int32_t>("ZQgVe"); }
std::string ZQSDK::getLocalLanguage() { return Sdk<std::string>("gtLLua"); }
int32_t ZQSDK::isNetworkConnected() { return Sdk<int32_t>("iNCn"); }
int32_t ZQSDK::isNotificationEnabled() { return Sdk<int32_t>("ZQINcaE"); }
void ZQSDK::goToSet() { Sdk("ZQGTSe"); }
int32_t ZQSDK::shouldShowAnrDialog() { return Sdk<int32_t>("sdShArDg"); }
// The second parameter is ignored; Java receives only the duration, as a long.
void ZQSDK::vibrate(int64_t milSec, int32_t) { Sdk("ZQVba", milSec); }
void ZQSDK::clearZQSDKAllData() { Sdk("crAlDt"); }
// The four ints come first and then the two arrays, giving
// (IIII[Ljava/lang/String;[Ljava/lang/String;)V. The ints can be swapped without a compile error,
// so keep the order of id, day, hour, minute.
void ZQSDK::startNotificationNew(int32_t notificationID, int32_t day, int32_t hour, int32_t minute,
                                 const Strings& strTitle, const Strings& strContent) {
  Sdk("ZQStNcaN", notificationID, day, hour, minute, strTitle, strContent);
}
void ZQSDK::requestExternalStorage() { Sdk("ZQRqES"); }
// As with isNetworkConnected and isNotificationEnabled, the result is Java's raw int and not a
// bool.
int32_t ZQSDK::ifInstallSoftware(const std::string& packageName) { return Sdk<int32_t>("iIlS", packageName); }
