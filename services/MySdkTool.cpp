/*
 * Receives the native SDK's answers and turns them into analytics events, game flags and
 * leaderboard rows. Start resets the rows and then subscribes the handlers, while Update runs two
 * waiting jobs: the timed leaderboard requests and the first showing of the banner. A leaderboard
 * reply comes in through ReceiveMessage, is parsed without touching any state, and is only then
 * written to the cached rows. The reply's success number is added to mGetGameCenterStep, which is
 * what stops the requests in Update. The state shared between handlers is mostly static, so it
 * outlives the component and is put back by a registered reset.
 */
#include "services/MySdkTool.h"

#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

#include "bridge/ZQSDK.h"
#include "bridge/ZQSDKCallBackHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/platform/Prefs.h"
#include "game/RuntimeParam.h"
#include "screens/UiManager.h"
#include "services/AdControl.h"
#include "services/AdEventManager.h"
#include "services/GDPRTcfTools.h"
#include "services/SDKManager.h"

namespace {
using json = nlohmann::json;

// Entry i holds rank i + 1, and replies are later stored at index rank - 1, so the list must keep
// exactly kRows entries.
std::vector<GameCenterDate> FreshRows() {
  std::vector<GameCenterDate> rows;
  for (int rank = 1; rank <= MySdkTool::kRows; ++rank) rows.emplace_back(rank, "name", 0);
  return rows;
}
GameCenterDate FreshOwnRow() { return {-1, "name", 0}; }

// Has to restore the same values as the static definitions further down; a new static needs its
// start value in both places.
void ResetStatics() {
  MySdkTool::mGameCenterDates = FreshRows();
  MySdkTool::mMyGamecenterDate = FreshOwnRow();
  MySdkTool::mGetGameCenterStep = 0;
  MySdkTool::checkBannerInit = false;
  MySdkTool::isFirstShowBanner = MySdkTool::mCanShowAdSendEvent = MySdkTool::isFirstShowReward = true;
}

// The constant exists only so that its initialiser registers the reset at program load; nothing
// reads it.
[[maybe_unused]] const bool kRegistered = [] {
  engine::StaticResets::Register("services.MySdkTool", ResetStatics);
  return true;
}();

constexpr const char* kKeyChannel = "tgaeventchannel";
// Float sums of frame times fall just short of a whole wait.
constexpr float kTimerSlack = 1e-4f;

// An integer member that fits an int.
std::optional<int> IntMember(const json& row, const char* key) {
  auto it = row.find(key);
  // A score written as 3.0 is a floating-point number to the JSON library and is refused like a
  // missing member.
  if (it == row.end() || !it->is_number_integer()) return std::nullopt;
  // Large unsigned values need their own branch: read as a signed 64-bit number,
  // 18446744073709551615 would become -1 and pass the range check.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(v);
  }
  auto v = it->get<int64_t>();
  if (v < INT_MIN || v > INT_MAX) return std::nullopt;
  return static_cast<int>(v);
}

// A name as the rows keep it: a string in its double quotes, escapes
// resolved; anything else as its JSON text.
std::string NameText(const json& name) {
  // The name Ann is kept with its quotes as "Ann", while a JSON null becomes the bare text null.
  // Only the own row can reach the second case, since top rows without a string name are skipped.
  return name.is_string() ? "\"" + name.get<std::string>() + "\"" : name.dump();
}

// The own row's number members: an integer, a text holding one, else 0.
int NumberOr0(const json& v) {
  // Text that NativeInt cannot read also gives 0, so a 0 here does not tell a real zero from a bad
  // value.
  if (v.is_string()) return SDKManager::NativeInt(v.get<std::string>());
  if (v.is_number_integer()) {
    // A long double lets one comparison serve signed and unsigned values. 3000000000 is above
    // INT_MAX and falls through to 0.
    auto n = v.is_number_unsigned() ? static_cast<long double>(v.get<uint64_t>())
                                    : static_cast<long double>(v.get<int64_t>());
    if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
  }
  return 0;
}

UiManager* Ui() { return UiManager::GetInstance(); }

void HideAdBreak() {
  // The check lets the ad start and both reward handlers call this in any order, whether or not
  // the layer is still up.
  if (Ui()->IsLayerShow("ADBreak")) Ui()->HideLayer("ADBreak", true);
}
}  // namespace

std::vector<GameCenterDate> MySdkTool::mGameCenterDates = FreshRows();
GameCenterDate MySdkTool::mMyGamecenterDate = FreshOwnRow();
int MySdkTool::mGetGameCenterStep = 0;
bool MySdkTool::checkBannerInit = false;
bool MySdkTool::isFirstShowBanner = true;
bool MySdkTool::mCanShowAdSendEvent = true;
bool MySdkTool::isFirstShowReward = true;

const GameCenterDate& MySdkTool::GetGameCenterDate(size_t index) {
  // A negative int passed in turns into a huge size_t and so also reads the last row. The list
  // must never be empty, or back() has nothing to return. The reference is good only until the
  // list is replaced, as Start does.
  return index < mGameCenterDates.size() ? mGameCenterDates[index] : mGameCenterDates.back();
}

// ------------------------------------------------------------------ life

void MySdkTool::Awake() {
  // The stored mark makes this a one-time send: later wakes find 1 and skip it.
  if (engine::Prefs::GetInt(kKeyChannel, 0) == 0) {
    engine::Prefs::SetInt(kKeyChannel, 1);
    SDKManager::SendTGAPublicProperties("channel", "Android");
  }
}

void MySdkTool::Start() {
  // The rows are reset before initSdkTool registers for replies, so a reply cannot be overwritten
  // by this reset.
  mMyGamecenterDate = FreshOwnRow();
  mGameCenterDates = FreshRows();
  object()->DontDestroyOnLoad();
  initSdkTool();
}

void MySdkTool::initSdkTool() {
  SDKManager::LoginGemeCenter(true);
  ZQSDKCallBackHelper* answers = ZQSDKCallBackHelper::GetInstance();
  // The handlers capture this reference instead of a bare pointer and test it at each answer, so
  // an answer is dropped when get() returns null.
  engine::Ref<MySdkTool> self(this);
  // Wraps a member function without arguments in a plain callable; callTag below does the same for
  // handlers that take the ad's tag.
  auto call = [self](void (MySdkTool::*handler)()) {
    return [self, handler] {
      if (MySdkTool* s = self.get()) (s->*handler)();
    };
  };
  auto callTag = [self](void (MySdkTool::*handler)(const std::string&)) {
    return [self, handler](const std::string& tag) {
      if (MySdkTool* s = self.get()) (s->*handler)(tag);
    };
  };
  answers->delFullScreenAdShow += call(&MySdkTool::OnAdStartCallBack);
  answers->delFullScreenAdClose += call(&MySdkTool::OnAdCloseCallBack);
  answers->delFullScreenAdClick += call(&MySdkTool::OnAdClickCallBack);
  answers->delRewardVideoShouldEarnReward += callTag(&MySdkTool::OnRewardedVideoFinishCallBack);
  answers->delRewardVideoNotEarnReward += callTag(&MySdkTool::OnRewardedVideoFailCallBack);
  answers->delBannerShow += call(&MySdkTool::OnBannerShowCallBack);
  answers->delBannerFailed += call(&MySdkTool::OnBannerFailedCallBack);
  answers->delBannerClick += call(&MySdkTool::OnBannerClickCallBack);
  // Registered directly, without the reference check, because the consent handler is static and
  // needs no live component.
  answers->delGDPR += &MySdkTool::OnShowGDPRDialogCallBack;
  // The reply is registered under this object's name and kReplyMethod, and ReceiveMessage accepts
  // only that same method name, so the two must stay in step.
  ZQSDK::setGetGameCenterScoresCallBack_android(object()->name(), kReplyMethod);
  AdControl::GetInstance().InitBigAd();
  engine::Log::Debug("*** initSdkTool");
}

void MySdkTool::Update() {
  // Requests go out only while some are left and the sum of success numbers is still 0; the first
  // reply with a nonzero number ends the polling.
  if (mCheckGameCenterCount >= 1 && mGetGameCenterStep == 0) {
    // The time left over carries into the next wait, so the requests keep
    // to their 5-second beat instead of slipping a frame each time.
    mGetGameCenterTimer -= engine::Time::deltaTime();
    // With 0.01 s left and a 0.016 s frame the timer reaches -0.006 and restarts at 4.994. After a
    // frame longer than a whole wait it can stay negative, and the next frame then sends again.
    if (mGetGameCenterTimer <= kTimerSlack) {
      mGetGameCenterTimer += GetGameCenterTime;
      --mCheckGameCenterCount;
      SDKManager::LoginGemeCenter(false);
      SDKManager::GetGameCenterTopScores();
      SDKManager::GetPlayerScore();
    }
  }
  // Consent and banner set-up finish in no fixed order, so both are checked each frame. Clearing
  // the flag afterwards keeps the banner from being requested again on the next frame.
  if (checkBannerInit && AdControl::IsBannerInited) {
    ZQSDK::reachPlacementBanner("banner");
    ZQSDK::showBanner();
    checkBannerInit = false;
  }
}

bool MySdkTool::ReceiveMessage(const std::string& method, const std::string& value) {
  // False tells the caller that the message was not taken.
  if (method != kReplyMethod) return false;
  OnGetGameCenterScoresCallBack(value);
  return true;
}

// ------------------------------------------------------------------ full-screen ads

void MySdkTool::OnAdStartCallBack() {
  engine::Log::Debug("--------OnAdStartCallBack---------");
  HideAdBreak();
  // An ad that starts while the game is already paused adds no second pause layer.
  if (!Ui()->IsPause()) Ui()->AfterShowLayer("SoftPauseUI");
}

void MySdkTool::OnAdCloseCallBack() {
  engine::Log::Debug("--------OnAdCloseCallBack---------");
  // The type None stands for a rewarded video here. Only the other types stamp the last
  // interstitial time, so watching a reward video does not restart that interval.
  const AdType type = AdControl::NowBigAdType;
  if (type != AdType::None) AdControl::GetInstance().SetLastInterTime(static_cast<float>(engine::Time::time()));
  if (const AdControl::Placement* p = AdControl::FindPlacement(type)) {
    SDKManager::SendYandexEvent(p->close);
  } else if (type == AdType::None) {
    // The first reward close after a reset sends three codes, "AAG", "AAD" and then the one for
    // the game type; later closes send only the last two.
    if (isFirstShowReward) {
      isFirstShowReward = false;
      SDKManager::SendYandexEvent("AAG");
    }
    SDKManager::SendYandexEvent("AAD");
    SDKManager::SendYandexEvent(RuntimeParam::NowGameType == GameType::DailyChallenge ? "AAF" : "AAE");
  }
}

void MySdkTool::OnAdClickCallBack() {
  engine::Log::Debug("--------OnAdClickCallBack---------");
  const AdType type = AdControl::NowBigAdType;
  if (type == AdType::None) {
    const bool daily = RuntimeParam::NowGameType == GameType::DailyChallenge;
    // A reward click in any other game type has no location to report, so nothing is sent.
    if (!daily && RuntimeParam::NowGameType != GameType::Normal) return;
    const std::string location = daily ? "daily_continue" : "continue";
    SDKManager::SendTGAEvent("zvb_video_click", {"location"}, {location});
    SDKManager::SendYandexEvent(daily ? "H" : "G");
    SDKManager::AmazonSendFirebaseMergeEvent("zvb_video_click");
    return;
  }
  const AdControl::Placement* p = AdControl::FindPlacement(type);
  if (!p) return;
  RuntimeParam& rp = RuntimeParam::GetInstance();
  SDKManager::SendYandexEvent(p->click);
  SDKManager::SendTGAEvent("zvb_interstitial_click", {"location"}, {p->name});
  // The counters are raised before they are reported, so the first click of the day is sent as 1.
  // Location, daily count and total go out as three separate events of the same name.
  rp.SetClickInterstitialCount(rp.ClickInterstitialCount() + 1);
  rp.SetDayClickAdCount(rp.DayClickAdCount() + 1);
  SDKManager::SendTGAEvent("zvb_interstitial_click", {"click_times_day"}, {std::to_string(rp.DayClickAdCount())});
  rp.SetAllClickAdCount(rp.AllClickAdCount() + 1);
  SDKManager::SendTGAEvent("zvb_interstitial_click", {"click_times_all"}, {std::to_string(rp.AllClickAdCount())});
  SDKManager::AmazonSendFirebaseMergeEvent("zvb_interstitial_click");
}

// ------------------------------------------------------------------ rewards

void MySdkTool::OnRewardedVideoFinishCallBack(const std::string&) {
  ZQSDK::ZQSDKDebugLog("reachreward " + AdControl::GetGameTypeStr() + " miss not allow");
  HideAdBreak();
  // 1 records an earned reward and the fail handler below writes 0; the tag is ignored in both.
  RuntimeParam::GetInstance().RewardState = 1;
}

void MySdkTool::OnRewardedVideoFailCallBack(const std::string&) {
  engine::Log::Debug("--------OnRewardedVideoFailCallBack---------");
  HideAdBreak();
  RuntimeParam::GetInstance().RewardState = 0;
}

// ------------------------------------------------------------------ banner

void MySdkTool::OnBannerShowCallBack() {
  // The event manager may not exist, so a null instance is skipped and the remaining events still
  // go out.
  if (AdEventManager* events = AdEventManager::Instance()) events->OnBannerShow();
  SDKManager::SendYandexEvent("AX");
  // This code is also sent by the failure handler, so it counts every banner answer, while "AX"
  // counts shows and "AW" failures. The "zvb_banner_should" event follows the same pattern.
  SDKManager::SendYandexEvent("AY");
  // This flag and the next each let one event through; within this code only ResetStatics raises
  // them again.
  if (isFirstShowBanner) {
    isFirstShowBanner = false;
    SDKManager::SendYandexEvent("AAA");
  }
  if (mCanShowAdSendEvent) {
    mCanShowAdSendEvent = false;
    SDKManager::SendTGAEvent("zvb_A");
  }
  SDKManager::AmazonSendFirebaseMergeEvent("zvb_banner");
  SDKManager::AmazonSendFirebaseMergeEvent("zvb_banner_should");
}

void MySdkTool::OnBannerFailedCallBack() {
  if (AdEventManager* events = AdEventManager::Instance()) events->OnBannerFaild();
  SDKManager::SendYandexEvent("AW");
  SDKManager::SendYandexEvent("AY");
  SDKManager::AmazonSendFirebaseMergeEvent("zvb_banner_should");
}

void MySdkTool::OnBannerClickCallBack() {
  engine::Log::Debug("--------OnBannerClickCallBack---------");
  AdControl::IsAdShow = true;
  SDKManager::SendYandexEvent("AZ");
}

// ------------------------------------------------------------------ consent

void MySdkTool::OnShowGDPRDialogCallBack(int shouldshow, const std::string& privacyUrl, const std::string& vendorUrl) {
  engine::Log::Debug("-----OnShowGDPRDialogCallBack-----:" + std::to_string(shouldshow) + "," + privacyUrl + "," +
                     vendorUrl);
  // A nonzero answer records that the consent callback arrived. Zero arms the flag that Update
  // waits on, and the banner is shown once it is also initialised.
  if (shouldshow != 0)
    RuntimeParam::GetInstance().IsGetGDPRCallBack = true;
  else
    checkBannerInit = true;
  // A consent text that cannot be handled is logged here, so the exception does not travel into
  // the code that delivered the native answer.
  try {
    GDPRTcfTools::GetInstance().HandleGDPRAbout();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("gdpr tcf exception: ") + e.what());
  }
}

std::string MySdkTool::String2Unicode(const std::string& source) { return GDPRTcfTools::String2Unicode(source); }

void MySdkTool::SendPrivacyEvent(const std::string& bits) {
  // Positions count from 0. A text that ends too early throws before either event is sent, so a
  // partly read consent is not reported.
  auto at = [&bits](size_t position) {
    if (position >= bits.size()) throw std::out_of_range("consent bits end before " + std::to_string(position));
    return bits[position];
  };
  // Reads two bits as a number from 0 to 3, the bit at 106 counting 2. The bits 0 and 1 give 1 and
  // mean "Continue"; the other three results go on to the detailed check.
  const int screen = 2 * (at(106) == '1') + (at(107) == '1');
  std::string choice = "AcceptAll";
  if (screen == 1) {
    choice = "Continue";
  } else {
    // "AcceptAll" needs a character other than '0' at all 20 positions, and so a text of at least
    // 186 characters. The first '0' settles on "Confirmchoice" and the rest is not read.
    std::vector<size_t> positions{140};
    for (size_t p = 152; p <= 161; ++p) positions.push_back(p);
    for (size_t p = 177; p <= 185; ++p) positions.push_back(p);
    for (size_t p : positions) {
      if (at(p) == '0') {
        choice = "Confirmchoice";
        break;
      }
    }
  }
  SDKManager::SendTGAEvent("zvb_GDPR_1", {"button_1"}, {choice});
  SDKManager::SendFirebaseEvent("zvb_GDPR_1", {"button_1"}, {choice});
}

// ------------------------------------------------------------------ leaderboards

MySdkTool::Reply MySdkTool::ParseGameCenterReply(std::string_view content) {
  // A reply is a success number, a '#' and JSON text. For example
  // 1#[{"name":"Ann","score":50,"rank":2}] gives success 1 and one top row of rank 2.
  Reply reply;
  // Only the first '#' separates, so a player name may contain one.
  const size_t hash = content.find('#');
  if (hash == std::string_view::npos) {
    reply.error = "no \"#\" in the reply";
    return reply;
  }
  reply.split = true;
  reply.success = SDKManager::NativeInt(content.substr(0, hash));
  const std::string_view text = content.substr(hash + 1);
  // A refusal or an empty body is still a valid reply: split stays true and error stays empty, so
  // the caller counts the success number and changes no rows.
  if (reply.success <= 0 || text.empty()) return reply;
  // The last argument turns off exceptions; bad JSON comes back as a discarded value, which is
  // tested next.
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    reply.error = "the reply is not JSON";
    return reply;
  }
  if (value.is_array()) {
    reply.kind = Reply::Kind::TopRows;
    for (const json& row : value) {
      if (!row.is_object()) continue;
      auto name = row.find("name");
      std::optional<int> score = IntMember(row, "score"), rank = IntMember(row, "rank");
      // An incomplete row is skipped and reading goes on, whereas a rank out of range below ends
      // the loop. Rows read before that point are kept in both cases.
      if (name == row.end() || !name->is_string() || !score || !rank) continue;
      // The rank becomes an index into the cached rows, so this check is what keeps that later
      // write inside the list.
      if (*rank < 1 || *rank > kRows) {
        reply.error = "rank " + std::to_string(*rank) + " is outside 1.." + std::to_string(kRows);
        break;
      }
      reply.rows.emplace_back(*rank, NameText(*name), *score);
    }
  } else if (value.is_object()) {
    reply.kind = Reply::Kind::OwnRow;
    // A member that is absent leaves its optional empty and the cached value untouched; one that
    // is present but unreadable as a number sets 0.
    if (auto it = value.find("rank"); it != value.end()) reply.ownRank = NumberOr0(*it);
    if (auto it = value.find("score"); it != value.end()) reply.ownScore = NumberOr0(*it);
    if (auto it = value.find("name"); it != value.end()) reply.ownName = NameText(*it);
  } else {
    reply.error = "the reply is neither a list nor an object";
  }
  return reply;
}

void MySdkTool::OnGetGameCenterScoresCallBack(const std::string& content) {
  const Reply reply = ParseGameCenterReply(content);
  if (!reply.split) {
    engine::Log::Warning("OnGetGameCenterScoresCallBack:" + reply.error + "; the rows stay");
    return;
  }
  // A negative sum stops the poll as well: the native side said no.
  mGetGameCenterStep += reply.success;
  // The split test above guarantees that a '#' is found. For 1#[] the count is 4 - 1 - 1 = 2
  // bytes.
  engine::Log::Debug("OnGetGameCenterScoresCallBack, nSuc:" + std::to_string(reply.success) + ", jsonData:" +
                     std::to_string(content.size() - content.find('#') - 1) + " bytes, mGetGameCenterStep:" +
                     std::to_string(mGetGameCenterStep));
  // Ranks were checked while parsing, so the index is in range. If a rank comes twice the later
  // row wins, and ranks not in the reply keep their old rows.
  for (const GameCenterDate& row : reply.rows) mGameCenterDates[static_cast<size_t>(row.Rank - 1)] = row;
  if (reply.ownRank) mMyGamecenterDate.Rank = *reply.ownRank;
  if (reply.ownScore) mMyGamecenterDate.Score = *reply.ownScore;
  if (reply.ownName) mMyGamecenterDate.Name = *reply.ownName;
  // Logged after the rows are stored, because a reply with a bad rank may still have brought good
  // rows before it.
  if (!reply.error.empty()) engine::Log::Error("OnGetGameCenterScoresCallBack:" + reply.error);
}
