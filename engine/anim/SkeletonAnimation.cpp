/*
 * Builds a tree of part objects from skeleton data and moves them with keyframe clips. SetData
 * creates the parts and fills parts_, the name map through which parents, setup poses and clip
 * tracks find their objects. SetAnimation restores the setup pose and starts the clock; Advance
 * then moves the clock, applies the pose and reports ends to the handler, in that order. The clock
 * borrows its clip from data_, which must stay held meanwhile.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace engine {

const KeyClip* SkeletonData::FindAnimation(const std::string& name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

void SkeletonAnimation::SetData(std::shared_ptr<const SkeletonData> data, const SpriteLookup& lookup) {
  for (auto& [name, part] : parts_)
    if (Object* o = part.get()) {
      o->SetActive(false);
      Object::Destroy(o);
    }
  parts_.clear();
  // The clip belongs to the old data, so the clock lets go before data_ is replaced.
  clock_.Stop();
  data_ = std::move(data);
  if (!data_ || !object()) return;

  for (const SkeletonPart& p : data_->parts) {
    // Part sees only the parts created so far, so a parent listed after its child is not found and
    // the child lands at the root.
    Object* parent = p.parent.empty() ? object() : Part(p.parent);
    if (!parent) {
      Log::Warning("skeleton " + object()->Path() + ": part " + p.name + " has no parent " + p.parent +
                   "; placed at the root");
      parent = object();
    }
    Object* o = Object::Create(p.name, parent);
    parts_[p.name] = o;
    Transform& t = o->transform();
    t.SetPivot(p.pivot);
    t.SetLocalPosition({p.position.x, p.position.y, 0});
    t.SetLocalRotationZ(p.rotation);
    t.SetLocalScale({p.scale.x, p.scale.y, 1});
    // A part without a sprite still has its transform and can carry children; its alpha and size
    // go unused here.
    if (p.sprite.empty()) continue;
    auto* image = o->AddComponent<Image>();
    image->SetRaycastTarget(false);
    image->SetColor({1, 1, 1, p.alpha});
    std::shared_ptr<Sprite> sprite = lookup ? lookup(p.sprite) : nullptr;
    if (!sprite) {
      Log::Warning("skeleton " + object()->Path() + ": sprite " + p.sprite + " of part " + p.name + " not found");
      image->SetEnabled(false);
    }
    image->SetSprite(std::move(sprite));
    if (p.size.x > 0 && p.size.y > 0)
      t.SetSize(p.size);
    else
      image->SetNativeSize();
  }
  // Comes last because SetAnimation poses the finished parts. An autoplay name without a clip is
  // passed over with no warning.
  if (!data_->autoplay.empty())
    if (const KeyClip* clip = data_->FindAnimation(data_->autoplay)) SetAnimation(clip->name, clip->loop);
}

bool SkeletonAnimation::SetAnimation(const std::string& name, bool loop) {
  // Looked up before anything is touched, so an unknown name leaves both pose and clock as they
  // were.
  const KeyClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
  if (!clip) {
    Log::Warning("skeleton " + (object() ? object()->Path() : std::string("?")) + ": no animation " + name);
    return false;
  }
  // Back to the setup pose, so that channels the clip does not key stay put.
  for (const SkeletonPart& p : data_->parts)
    if (Object* o = Part(p.name)) {
      Transform& t = o->transform();
      // The setup pose has only X and Y; the part's current Z is kept.
      t.SetLocalPosition({p.position.x, p.position.y, t.localPosition().z});
      t.SetLocalRotationZ(p.rotation);
      t.SetLocalScale({p.scale.x, p.scale.y, t.localScale().z});
      if (auto* g = o->GetComponent<Graphic>()) {
        Color c = g->color();
        c.a = p.alpha;
        g->SetColor(c);
      }
    }
  clock_.Start(clip, loop);
  ShowPose();
  return true;
}

void SkeletonAnimation::Advance(float seconds) {
  int ends = clock_.Advance(seconds * timeScale);
  ShowPose();
  if (ends == 0 || !onComplete_) return;
  // Copied up front, since the handler may start another clip or clear this one. The clip is not
  // null here: without one the clock reports no ends.
  std::string name = clock_.clip()->name;
  auto fn = onComplete_;  // the handler may replace itself
  // The handler may destroy this component, so the loop checks the token before touching it again.
  Lifetime self = lifetime();
  for (int i = 0; i < ends && IsAlive(self); ++i) CallGuarded("skeleton complete", [&] { fn(name); });
}

void SkeletonAnimation::Update() { Advance(Time::deltaTime()); }

std::string SkeletonAnimation::animationName() const { return clock_.clip() ? clock_.clip()->name : ""; }

Object* SkeletonAnimation::Part(const std::string& name) const {
  auto it = parts_.find(name);
  return it == parts_.end() ? nullptr : it->second.get();
}

void SkeletonAnimation::ShowPose() {
  const KeyClip* clip = clock_.clip();
  if (!clip) return;
  // Tracks that name no existing part are skipped.
  for (auto& [name, track] : clip->tracks)
    if (Object* o = Part(name)) track.Apply(*o, clock_.time());
}

}  // namespace engine
