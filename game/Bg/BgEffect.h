#pragma once
// The animated background behind the board, a component of the start scene.
// Once the loading screen has its skeleton bundles in (MainDef::IsSkeletonLoaded)
// it builds the background from the "bgres" bundle and then alternates for as
// long as the game runs: a meteor shower for 120 s, drifting fireflies for
// 480 s. Each switch happens on the first frame after the phase's timer has
// gone below 0.
//
// Everything is placed in the local space of the background root
// ("BgParents"): meteors start at the top edge and leave at the lower or
// right edge of a screen-sized area, with w and h the screen size in pixels;
// fireflies follow Bezier paths given by the marker objects of
// "YHC1MotionTrail" and "YHC2MotionTrail" (start, control 1, control 2, end,
// repeated).
//
// Templates of the "bgres" bundle it uses:
//   BgParents          the root, holding the two motion trails
//   MeteorShower       one meteor (126 x 154)
//   BgUp, BgDown       the upper and lower background skeletons
//   yinghuochongUp, yinghuochongDown   the resting fireflies
//   yinghuochongFly    one moving firefly
// A missing template is logged once and its part is left out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
}

class BgEffect : public engine::Behaviour {
 public:
  static constexpr const char* kGroup = "bgres";
  static constexpr const char* kBundle = "bgres";
  static constexpr const char* kParentsTemplate = "BgParents";
  static constexpr const char* kMeteorTemplate = "MeteorShower";
  static constexpr const char* kUpperTemplate = "BgUp";
  static constexpr const char* kLowerTemplate = "BgDown";
  static constexpr const char* kRestingUpTemplate = "yinghuochongUp";
  static constexpr const char* kRestingDownTemplate = "yinghuochongDown";
  static constexpr const char* kFlyingTemplate = "yinghuochongFly";
  static constexpr int kMaxMetors = 20;
  static constexpr int kFly2StartIndex = 10;

  // Where the templates come from: the "bgres" bundle unless a test installs
  // its own (reset between tests).
  using TemplateSource = std::function<std::shared_ptr<engine::Template>(const std::string& name)>;
  static void SetTemplateSource(TemplateSource source);

  void Awake() override;
  void Update() override;

  // Builds the background (once).
  void StartRun();
  // Both firefly paths from the markers of the two motion trails.
  void CalcYHCFlyPath();
  // 100 points of the cubic curve for t = 0, 0.01, ... 0.99, then the end point.
  static std::vector<engine::Vec3> GetBezierCurve(engine::Vec3 start, engine::Vec3 c1, engine::Vec3 c2,
                                                  engine::Vec3 end);
  void MetorUpdate();
  static engine::Vec2 MeteorSpace();
  void AddMetorShower();
  void YHCUpdate();

  // State, for the scene and for tests.
  bool IsInit() const { return mIsInit; }
  bool IsRaining() const { return mIsRaining; }
  float RainingTimer() const { return mRainingTimer; }
  float YHCTimer() const { return mYHCTimer; }
  float MetorTimer() const { return mMetorTimer; }
  engine::Vec2 MetorSize() const { return mMetorSize; }
  engine::Object* BgParents() const { return mBgParents.get(); }
  engine::Object* MetorShowerParent() const { return mMetorShowerParent.get(); }
  engine::Object* StaticYHCUp() const { return mStaticYHCUp.get(); }
  engine::Object* StaticYHCDown() const { return mStaticYHCDown.get(); }
  engine::Object* RuningYHC1() const { return mRuningYHC1.get(); }
  engine::Object* RuningYHC2() const { return mRuningYHC2.get(); }
  engine::Object* BgUp() const { return mBgUp.get(); }
  engine::Object* BgDown() const { return mBgDown.get(); }
  const std::vector<engine::Ref<engine::Object>>& MetorList() const { return mMetorList; }
  const std::vector<engine::Vec3>& YHC1FlyPath() const { return mYHC1FlyPath; }
  const std::vector<engine::Vec3>& YHC2FlyPath() const { return mYHC2FlyPath; }
  int Fly1PosIndex() const { return mFly1PosIndex; }
  int Fly2PosIndex() const { return mFly2PosIndex; }

 private:
  static std::shared_ptr<engine::Template> LoadTemplate(const std::string& name);
  engine::Object* Instantiate(const std::shared_ptr<engine::Template>& tpl);
  void AddBgPieces();
  std::vector<engine::Vec3> FlyPathOf(const char* trailName) const;
  void UpdatePhase(float dt);
  // One frame of a moving firefly along its path; step is +1 or -1.
  static void FlyStep(engine::Object* fly, const std::vector<engine::Vec3>& path, int& index, int step);

  engine::Ref<engine::Object> mBgParents;
  engine::Ref<engine::Object> mMetorShowerParent;
  engine::Ref<engine::Object> mStaticYHCUp, mStaticYHCDown;
  engine::Ref<engine::Object> mRuningYHC1, mRuningYHC2;
  engine::Ref<engine::Object> mBgUp, mBgDown;
  std::shared_ptr<engine::Template> mMetorTemplate;

  std::vector<engine::Ref<engine::Object>> mMetorList;
  engine::Vec2 mMetorSize{126, 154};
  float mMetorTimer = 0;
  float mTanValue = 0.3f;

  bool mIsRaining = true;
  float mRainingTimer = 0;
  float mYHCTimer = 0;

  std::vector<engine::Vec3> mYHC1FlyPath, mYHC2FlyPath;
  int mFly1PosIndex = 0, mFly2PosIndex = 0;
  bool mIsInit = false;

  // Meteor placement is decoration: it draws from its own generator so that
  // it never shifts the board's deals.
  engine::RandomStream mRandom{0xB6E7F00Du};
};
