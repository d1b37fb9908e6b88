// Answers of the native side: the first byte picks a receiver method (every
// by-name method of ZQSDKCallBackHelper, ZQSABTestHelper and
// ZQDataTesterHelper, and one no receiver has) or one of the answer readers
// checked on their own; the second byte is an option, the rest the answer
// text. An answer goes through the engine's inbox as the SDK sends it, and the
// frames that follow fire the delegates, whose subscribers read every value.
//
// The option is the readers' (the separator, the field count, the version
// asked about). The readers on their own: the integer rule against the
// standard library's reading, the parts and "#" fields joined again giving back
// the answer, and the SDK version check on any version text the SDK reports.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "bridge/ZQSDKParse.h"
#include "engine/core/Runtime.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "native_sim/NativeSim.h"
#include "services/ZQDataTesterHelper.h"
#include "services/ZQSABTestHelper.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

struct Method {
  const char* object;
  const char* name;
};

constexpr Method kMethods[] = {
    {"ZQSDKCallBackHelper", "BannerShowCallBack"},
    {"ZQSDKCallBackHelper", "BannerFailedCallBack"},
    {"ZQSDKCallBackHelper", "BannerClickCallBack"},
    {"ZQSDKCallBackHelper", "OnBigAdStartCallBack"},
    {"ZQSDKCallBackHelper", "OnBigAdCloseCallBack"},
    {"ZQSDKCallBackHelper", "OnBigAdClickCallBack"},
    {"ZQSDKCallBackHelper", "OnFullScreenAdLoadSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnFullScreenAdLoadFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnRewardedVideoFinishCallBack"},
    {"ZQSDKCallBackHelper", "OnRewardedVideoFailCallBack"},
    {"ZQSDKCallBackHelper", "OnFacebookLoginSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnFacebookLoginFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnFacebookLoadHeadImageSuccessCallback"},
    {"ZQSDKCallBackHelper", "OnFacebookLoadHeadImageFailedCallback"},
    {"ZQSDKCallBackHelper", "OnGoogleLoginSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnGoogleLoginFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnAppleLoginSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnAppleLoginFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnFirebaseDownloadFileSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnFirebaseDownloadFileFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnFirebaseGetMetaDataSuccessCallBack"},
    {"ZQSDKCallBackHelper", "OnFirebaseGetMetaDataFailedCallBack"},
    {"ZQSDKCallBackHelper", "OnFirebaeIsNeedDownloadFileCallBack"},
    {"ZQSDKCallBackHelper", "SetGDPRCallBack"},
    {"ZQSDKCallBackHelper", "OnActiveRankClaimRewardCallBack"},
    {"ZQSDKCallBackHelper", "OnActiveRankGetActiveTimeCallBack"},
    {"ZQSDKCallBackHelper", "OnActiveRankJoinCallBack"},
    {"ZQSDKCallBackHelper", "OnActiveRankUploadScoreCallBack"},
    {"ZQSDKCallBackHelper", "OnNewIntentCallBack"},
    {"ZQSDKCallBackHelper", "NoSuchCallBack"},
    {"ZQSABTestHelper", "onIdLoaded"},
    {"ZQSABTestHelper", "onRemoteAbConfigGet"},
    {"ZQDataTesterHelper", "onIdLoaded"},
    {"ZQDataTesterHelper", "onRemoteAbConfigGet"},
};
constexpr size_t kMethodCount = sizeof kMethods / sizeof kMethods[0];
// Selectors past the methods: the readers on their own.
enum Reader : size_t { kInt32 = kMethodCount, kSplit, kFields, kVersion, kSelectorCount };

// What the subscribers read, so that no value goes untouched.
volatile size_t gSink = 0;

void Touch(const std::string& text) { gSink = gSink + text.size() + (text.empty() ? 0 : static_cast<unsigned char>(text[0])); }

void Subscribe(ZQSDKCallBackHelper& r) {
  auto none = [] { gSink = gSink + 1; };
  auto text = [](const std::string& s) { Touch(s); };
  auto number = [](int32_t n) { gSink = gSink + static_cast<size_t>(n); };
  auto numberText = [](int32_t n, const std::string& s) {
    gSink = gSink + static_cast<size_t>(n);
    Touch(s);
  };
  for (auto* d : {&r.delBannerShow, &r.delBannerFailed, &r.delBannerClick, &r.delFullScreenAdShow,
                  &r.delFullScreenAdClose, &r.delFullScreenAdClick, &r.delFacebookLoginSuccess,
                  &r.delFacebookLoginFailed, &r.delFacebookHeadImageLoadFailed, &r.delGoogleLoginSuccess,
                  &r.delGoogleLoginFailed, &r.delAppleLoginSuccess, &r.delAppleLoginFailed,
                  &r.delFirebaseDownloadFileSuccess, &r.delFirebaseGetMetaDataFailed})
    *d += none;
  for (auto* d : {&r.delFullScreenAdLoadSuccess, &r.delFullScreenAdLoadFailed, &r.delRewardVideoShouldEarnReward,
                  &r.delRewardVideoNotEarnReward, &r.delFacebookHeadImageLoadSuccess, &r.delFirebaseDownloadFileFailed,
                  &r.delFirebaseGetMetaDataSuccess, &r.delNewIntent})
    *d += text;
  r.delFirebaseIsNeedDownloadFile += number;
  for (auto* d : {&r.delRankTryClaimReward, &r.delRankGetActiveTime, &r.delRankJoin, &r.delRankUploadScore})
    *d += numberText;
  r.delGDPR += [](int32_t flag, const std::string& privacy, const std::string& vendor) {
    gSink = gSink + static_cast<size_t>(flag);
    Touch(privacy);
    Touch(vendor);
  };
}

void Setup() {
  fuzz_support::InitGame();
  auto script = native_sim::CurrentScript();
  script.abAnswerFrame = -1;     // the inputs are the only answers
  script.consentAnswer.reset();
  native_sim::SetScript(script);
  engine::Platform::InstallFrameHooks();
  engine::Runtime::Get().SetFakeRealtime(true);
  Subscribe(*ZQSDKCallBackHelper::GetInstance());
  ZQSABTestHelper::GetInstance();
  ZQDataTesterHelper::GetInstance();
  engine::Runtime::Get().Step(1.0f / 60);
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The integer rule read by the standard library: blanks trimmed, one "+"
// dropped when a digit follows, then from_chars over all that is left.
bool LibraryInt32(std::string_view text, int32_t& out) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

void CheckReader(size_t reader, uint8_t option, std::string_view text) {
  switch (reader) {
    case kInt32: {
      int32_t got = 7, want = 7;
      const bool ok = zqsdk_parse::TryParseInt32(text, got);
      if (ok != LibraryInt32(text, want) || got != want) std::abort();
      break;
    }
    case kSplit: {
      const char separator = option % 2 ? '#' : ',';
      const auto parts = zqsdk_parse::Split(text, separator);
      if (parts.empty() || Join(parts, separator) != text) std::abort();
      break;
    }
    case kFields: {
      const size_t count = option % 5;
      const auto parts = zqsdk_parse::SplitFields(text, count);
      if (parts.size() > std::max<size_t>(count, 1) || Join(parts, '#') != text) std::abort();
      break;
    }
    case kVersion: {
      // The installed SDK's version as the SDK reports it, against the versions the game asks about.
      auto script = native_sim::CurrentScript();
      script.sdkVersion = std::string(text);
      native_sim::SetScript(std::move(script));
      static const char* const wanted[] = {ZQSDKCallBackHelper::kNameFormsVersion, "2.9", "", "v", "v2..1"};
      gSink = gSink + ZQSDK::isZQSDKVersionUpperEqual(wanted[option % 5]);
      break;
    }
    default: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (Setup(), true);
  (void)ready;
  if (size < 2) return 0;
  const size_t selector = data[0] % kSelectorCount;
  const std::string value(fuzz_support::AsText(data + 2, size - 2));
  if (selector >= kMethodCount) {
    CheckReader(selector, data[1], value);
    return 0;
  }
  if (std::string_view(kMethods[selector].object) != "ZQSDKCallBackHelper") {
    // The A/B answers are read the first time only; every input is a first time.
    ZQSABTestHelper::GetInstance()->IsRemoteAbConfigGet = false;
    ZQDataTesterHelper::GetInstance()->IsRemoteAbConfigGet = false;
  }
  engine::JavaBridge::SendMessage(kMethods[selector].object, kMethods[selector].name, value);
  // The inbox delivers in the first frame, the receiver's queue fires in the next.
  engine::Runtime::Get().Step(1.0f / 60);
  engine::Runtime::Get().Step(1.0f / 60);
  // The simulator appends every analytics call to a file there.
  fuzz_support::EmptyFolder(fuzz_support::PersistentDir());
  return 0;
}
