#pragma once
// Releases the consent screen once, at the first frame whose count is a
// positive multiple of 60 after the controller exists, through
// AttManager::CallGDPR. Lives on its own object "ATTController", kept across
// scene loads from its first frame. The permission queries answer the fixed
// values of a platform without a tracking permission.
#include <string>

#include "engine/core/Object.h"

class ATTController : public engine::Behaviour {
 public:
  // The preference key of the guide step.
  static constexpr const char* kShowAttStepKey = "canshowatt";

  // The instance, creating its object when there is none.
  static ATTController* GetInstance();
  static ATTController* Instance();

  int showAttStep() const;
  void setShowAttStep(int value);
  bool isOpenAtt() const { return mIsOpenAtt; }
  // Setting it also arms the guide step ("canshowatt" 0 becomes 1).
  void setIsOpenAtt(bool value);

  bool IsCanShowAttByIOSVersion() const { return false; }
  int IsATTGrant() const { return 0; }
  bool IsChoicedResult() const { return false; }
  bool IsIOS14() const { return false; }
  bool IsChinaArea() const { return false; }
  int GetFetchConfigCount() const { return 0; }
  std::string GetFireBaseCfgStringByAtt(const std::string& /*key*/) const { return ""; }
  long long GetFrieBaseCfgLong(const std::string& /*key*/) const { return 0; }
  long long GetFireBaseCfgLongByParse(const std::string& key) const;
  std::string GetVersionName() const { return "1.0"; }
  void RequestAtt() {}
  void SetAdvertiserTrackingEnable(bool /*enable*/) {}
  void ChoiceResultAfterEnd() {}
  void CheckUserSelectAtt() {}
  void FetchFirbaseConfig() {}
  // Arms the release and reports the configuration as there.
  bool GetFirebaseValue();
  // The once-only release, without waiting for the frame.
  void CheckFirebaseValue();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReleaseOnce();

  bool mIsOpenAtt = false;
  bool mCanCallGDPR = false;
  bool mCanCheckAtt = false;
  bool mIsGetFirebase = false;
  bool isOneceQuestFirebase = true;
  bool isOneceCallGDPR = true;
};
