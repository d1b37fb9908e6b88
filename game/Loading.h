#pragma once
// The loading screen: 14 asset bundles one after another with a progress bar,
// the title animation from the second bundle on, then the creation of the game.
#include <deque>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace engine {
class Image;
}

class Loading : public GameFrameWork::MonoSingleton<Loading> {
 public:
  // Assets of the loading screen and the title.
  static constexpr const char* kTemplate = "Loading";
  static constexpr const char* kTitleTemplate = "SKORVATTitle";
  static constexpr const char* kTitleTemplateCN = "SKORVATTitleCN";
  static constexpr const char* kTitleEffect = "SKORVATWood";
  static constexpr const char* kTitleEffectCN = "SKORVATWoodCN";
  static constexpr const char* kTitleEffectChild = "SKORVAT0";
  static constexpr const char* kTitleEffectState = "SKORVAT";
  static constexpr const char* kTitleEffectStateCN = "KVNT";
  static constexpr int kLoadingTextId = 19;
  static constexpr float kTitleTimeScale = 0.7f;
  static constexpr float kTitleStepSeconds = 1;
  // The bar never quite fills: (bundles done) / 14.1.
  static constexpr float kFillDivisor = 14.1f;

  engine::Ref<engine::Object> mTransform;
  engine::Ref<engine::Image> mPercentImg;
  engine::Ref<engine::Object> mEffectTransform;
  bool mIsTitleEffectPlayed = false;
  float LoadProgress = 0;
  int mMaxLoadCount = 14;
  std::deque<std::pair<std::string, std::string>> mLoadQueue;

  // The (group, bundle) pairs loaded after "preload", in order.
  static std::deque<std::pair<std::string, std::string>> LoadQueue(bool cnLanguage);

  void Start() override;

 protected:
  // Builds the loading screen only (the singleton's own wake is not wanted here).
  void Awake() override;

 private:
  void LoadCallback();
  void CreateTitle();
  void PlayTitleEffect();
  void DotsJump();
  engine::Routine StartGame();
};
