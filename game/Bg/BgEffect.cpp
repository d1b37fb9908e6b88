/*
 * Runs the animated backdrop as a small state machine driven once per frame from Update. The first
 * frame that finds the skeletons loaded builds all objects, meteor pool and paths under one root;
 * later frames advance the phase and then move what that phase shows. The rain flag links the
 * halves: the phase step flips it, meteor spawning and firefly visibility read it. Loading,
 * instancing and moving each tolerate null, so a missing template costs its own part and the rest
 * runs on.
 */
#include "game/Bg/BgEffect.h"

#include <cmath>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticResets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "framework/assets/AssetManager.h"
#include "game/MainDef.h"
#include "game/UserData.h"

namespace {

using ZQGameFrameworkHelper::AssetHelper::AssetManager;

// The reset is registered once, on the first call, and empties the source, after which
// LoadTemplate goes to the bundle again.
BgEffect::TemplateSource& Source() {
  static BgEffect::TemplateSource source;
  static const bool registered = [] {
    engine::StaticResets::Register("game.BgEffect.TemplateSource", [] { Source() = nullptr; });
    return true;
  }();
  (void)registered;
  return source;
}

// Screens at least twice as tall as wide get the background squeezed.
bool IsTallScreen() {
  // Integer division makes the cut: 1080 x 2160 gives 2 and is tall, 1080 x 2159 gives 1 and is
  // not. The test on w comes first to keep a zero width out of the division.
  const int w = engine::Screen::width();
  return w > 0 && engine::Screen::height() / w > 1;
}

engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxStep) {
  const engine::Vec3 d = to - from;
  const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Returning the target itself lets the mover land exactly on it instead of overshooting, and
  // keeps a zero length out of the division below.
  if (len <= maxStep || len == 0) return to;
  return from + d * (maxStep / len);
}

// The object and all its descendants, the object first, depth first.
void ListTree(engine::Object* o, std::vector<engine::Object*>& out) {
  out.push_back(o);
  for (const auto& child : o->children()) ListTree(child.get(), out);
}

}  // namespace

// Takes effect for templates loaded afterwards, so it has to come before StartRun; an empty
// function selects the bundle.
void BgEffect::SetTemplateSource(TemplateSource source) { Source() = std::move(source); }

std::shared_ptr<engine::Template> BgEffect::LoadTemplate(const std::string& name) {
  // An installed source replaces the bundle completely: when it returns null there is no second
  // try in the bundle.
  std::shared_ptr<engine::Template> tpl = Source() ? Source()(name)
                                                   : AssetManager::GetInstance()->LoadObject<engine::Template>(
                                                         kGroup, kBundle, name, true);
  if (!tpl) engine::Log::Error("BgEffect: the template \"" + name + "\" is missing; that part is left out");
  return tpl;
}

engine::Object* BgEffect::Instantiate(const std::shared_ptr<engine::Template>& tpl) {
  return tpl ? tpl->Instantiate(mBgParents.get()) : nullptr;
}

void BgEffect::Awake() {
  mMetorSize = {126, 154};
  mMetorList.clear();
  mYHC1FlyPath.clear();
  mYHC2FlyPath.clear();
}

void BgEffect::Update() {
  // Comes before the phase and movement steps, so the background already runs in the frame that
  // builds it.
  if (MainDef::IsSkeletonLoaded && !mIsInit) StartRun();
  UpdatePhase(engine::Time::deltaTime());
  if (mIsInit) {
    MetorUpdate();
    YHCUpdate();
  }
}

void BgEffect::UpdatePhase(float dt) {
  if (mIsRaining) {
    // The timer is tested before it is reduced. With 0.01 s left and a frame of 0.016 s it drops
    // to -0.006, and the next frame switches; that frame only loads the other timer, which starts
    // counting one frame later.
    if (mRainingTimer < 0) {
      mYHCTimer = UserData::BgYHCTime;
      mIsRaining = false;
    } else {
      mRainingTimer -= dt;
    }
  } else {
    if (mYHCTimer < 0) {
      mRainingTimer = UserData::BgRainingTime;
      mIsRaining = true;
    } else {
      mYHCTimer -= dt;
    }
  }
}

void BgEffect::StartRun() {
  if (mIsInit) return;
  engine::Object* root = nullptr;
  if (auto tpl = LoadTemplate(kParentsTemplate)) root = tpl->Instantiate(object());
  // A bare root still carries the pieces and meteors, but it has no motion trails, so both paths
  // come out empty.
  if (!root) root = engine::Object::Create(kParentsTemplate, object());
  mBgParents = root;
  engine::Object* rain = engine::Object::Create("RainParent", root);
  rain->transform().SetLocalPosition({0, 0, 0});
  rain->transform().SetLocalScale({1, 1, 1});
  mMetorShowerParent = rain;

  // UpdatePhase has been running since before the build, so flag and timers are set afresh here to
  // begin with a full rain phase.
  mIsRaining = true;
  mRainingTimer = UserData::BgRainingTime;
  mYHCTimer = 0;

  AddBgPieces();
  // The template must be in place before the first AddMetorShower, which can create nothing
  // without it.
  mMetorTemplate = LoadTemplate(kMeteorTemplate);
  AddMetorShower();

  CalcYHCFlyPath();
  // A path shorter than a start point: the index wraps round (and an empty
  // path leaves the firefly where it stands).
  auto place = [](engine::Object* fly, const std::vector<engine::Vec3>& path, int start, int& index) {
    index = path.empty() ? 0 : start % static_cast<int>(path.size());
    if (fly && !path.empty()) fly->transform().SetLocalPosition(path[index]);
  };
  place(mRuningYHC1.get(), mYHC1FlyPath, 0, mFly1PosIndex);
  place(mRuningYHC2.get(), mYHC2FlyPath, kFly2StartIndex, mFly2PosIndex);

  // The pieces joined the root after the rain parent, so it is moved behind them in child order
  // once they all exist.
  rain->SetAsLastSibling();
  mIsInit = true;
}

void BgEffect::AddBgPieces() {
  mBgUp = Instantiate(LoadTemplate(kUpperTemplate));
  mBgDown = Instantiate(LoadTemplate(kLowerTemplate));
  if (IsTallScreen()) {
    for (engine::Object* piece : {mBgUp.get(), mBgDown.get()})
      if (piece) piece->transform().SetLocalScale({0.9f, 0.9f, 1});
    if (mBgUp) mBgUp->transform().SetLocalPosition({0, 100, 0});
    if (mBgDown) mBgDown->transform().SetLocalPosition({0, -75, 0});
  } else if (mBgUp) {
    mBgUp->transform().SetLocalPosition({0, 10, 0});
  }
  mStaticYHCUp = Instantiate(LoadTemplate(kRestingUpTemplate));
  mStaticYHCDown = Instantiate(LoadTemplate(kRestingDownTemplate));
  auto flying = LoadTemplate(kFlyingTemplate);
  mRuningYHC1 = Instantiate(flying);
  mRuningYHC2 = Instantiate(flying);
}

std::vector<engine::Vec3> BgEffect::FlyPathOf(const char* trailName) const {
  std::vector<engine::Vec3> path;
  engine::Object* trail = mBgParents ? mBgParents->Find(trailName) : nullptr;
  if (!trail) {
    engine::Log::Error(std::string("BgEffect: the background has no \"") + trailName + "\"; that firefly stays put");
    return path;
  }
  std::vector<engine::Object*> list;
  ListTree(trail, list);
  // Entry 0 is the trail itself, so markers start at 1. Ten markers give 11 entries and curves at
  // 1 and 5, hence 202 points; the two left over are ignored.
  for (size_t i = 1; i + 3 < list.size(); i += 4) {
    auto at = [&](size_t k) { return list[k]->transform().localPosition(); };
    auto curve = GetBezierCurve(at(i), at(i + 1), at(i + 2), at(i + 3));
    path.insert(path.end(), curve.begin(), curve.end());
  }
  if (path.empty())
    engine::Log::Warning(std::string("BgEffect: \"") + trailName + "\" has fewer than 4 markers; that firefly stays put");
  return path;
}

void BgEffect::CalcYHCFlyPath() {
  mYHC1FlyPath = FlyPathOf("YHC1MotionTrail");
  mYHC2FlyPath = FlyPathOf("YHC2MotionTrail");
}

std::vector<engine::Vec3> BgEffect::GetBezierCurve(engine::Vec3 start, engine::Vec3 c1, engine::Vec3 c2,
                                                   engine::Vec3 end) {
  std::vector<engine::Vec3> points;
  points.reserve(101);
  float t = 0;
  for (int step = 0; step < 100; ++step) {
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    points.push_back({a * start.x + b * c1.x + c * c2.x + d * end.x, a * start.y + b * c1.y + c * c2.y + d * end.y, 0});
    t += 0.01f;
  }
  // The end point is added as given, since summing 0.01 in floats need not reach exactly 1.
  points.push_back(end);
  return points;
}

// The meteors live under the background canvas, so the screen's extent is
// measured in its reference pixels (1920 tall, as wide as the aspect gives);
// window pixels would start them mid-screen on any window not 1920 tall.
engine::Vec2 BgEffect::MeteorSpace() { return engine::Canvas::ReferenceSize(); }

void BgEffect::MetorUpdate() {
  const float halfW = MeteorSpace().x * 0.5f;
  const float halfH = MeteorSpace().y * 0.5f;
  // The step is applied per frame: a speed of 10 with the 0.3 slope moves a meteor 3 right and 10
  // down.
  const engine::Vec3 step{UserData::RainMoveSpeed * mTanValue, -UserData::RainMoveSpeed, 0};
  for (const auto& ref : mMetorList) {
    engine::Object* metor = ref.get();
    if (!metor || !metor->activeSelf()) continue;
    engine::Transform& t = metor->transform();
    const engine::Vec3 p = t.localPosition() + step;
    t.SetLocalPosition(p);
    // A meteor is hidden, not destroyed, once its own size past the edge, which frees it for
    // reuse. At a height of 1920 that is y <= -960 - 154 = -1114.
    if (p.x >= mMetorSize.x + halfW || p.y <= -halfH - mMetorSize.y) metor->SetActive(false);
  }
  // Only spawning stops with the rain; meteors already falling finish above.
  if (!mIsRaining) return;
  if (mMetorTimer < 0) {
    AddMetorShower();
    mMetorTimer = UserData::MetorTime;
  } else {
    mMetorTimer -= engine::Time::deltaTime();
  }
}

void BgEffect::AddMetorShower() {
  const float w = MeteorSpace().x;
  const float h = MeteorSpace().y;
  const float r = mRandom.Value();
  const float x = r > 0.5f ? mRandom.Range(-2 * w, -w) : mRandom.Range(-w, 0.5f * w);

  engine::Object* metor = nullptr;
  // A hidden meteor is reused before a new one is made. With kMaxMetors all in flight this spawn
  // is dropped.
  for (auto it = mMetorList.rbegin(); it != mMetorList.rend() && !metor; ++it)
    if (engine::Object* o = it->get(); o && !o->activeSelf()) metor = o;
  if (!metor && static_cast<int>(mMetorList.size()) < kMaxMetors && mMetorTemplate && mMetorShowerParent) {
    metor = mMetorTemplate->Instantiate(mMetorShowerParent.get());
    if (metor) mMetorList.emplace_back(metor);
  }
  if (!metor) return;
  // Placed before being shown, so it does not appear where it last left the screen.
  metor->transform().SetLocalPosition({x, 0.5f * h, 0});
  metor->SetActive(true);
}

void BgEffect::FlyStep(engine::Object* fly, const std::vector<engine::Vec3>& path, int& index, int step) {
  if (!fly || path.empty()) return;
  const int n = static_cast<int>(path.size());
  const engine::Vec3 target = path[index];
  engine::Transform& t = fly->transform();
  const engine::Vec3 p = t.localPosition();
  if (std::fabs(p.x - target.x) > 0.01f && std::fabs(p.y - target.y) > 0.01f) {
    t.SetLocalPosition(MoveTowards(p, target, 2));
  } else {
    index += step;
    // The path is a loop in both directions: with 101 points, +1 goes from 100 to 0 and -1 from 0
    // to 100.
    if (index >= n) index = 0;
    if (index < 0) index = n - 1;
  }
}

void BgEffect::YHCUpdate() {
  // Rain hides the fireflies but leaves positions and indices alone, so they resume where they
  // stopped.
  for (engine::Object* o : {mStaticYHCUp.get(), mStaticYHCDown.get(), mRuningYHC1.get(), mRuningYHC2.get()})
    if (o) o->SetActive(!mIsRaining);
  if (mIsRaining) return;
  FlyStep(mRuningYHC1.get(), mYHC1FlyPath, mFly1PosIndex, +1);
  FlyStep(mRuningYHC2.get(), mYHC2FlyPath, mFly2PosIndex, -1);
}
