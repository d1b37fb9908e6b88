/*
 * Keeps a registry of live canvases and sizes, places and sorts the root ones among them. The
 * reference size follows from the screen's pixel size alone, and RefreshSize writes it into a root
 * canvas's transform. Drawing and raycasting share the one sorted list, so what is drawn on top is
 * also hit first.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Every live canvas; each removes itself when it dies. Never freed, so that
// canvases destroyed with the scene at exit still find it.
std::vector<Canvas*>& Registry() {
  static auto* all = new std::vector<Canvas*>();
  return *all;
}

// Sibling indices from the scene root down to o, for scene-order ties.
std::vector<int> TreeKey(const Object* o) {
  // The climb collects indices deepest first, so the key is reversed at the end to start at the
  // scene root; {0, 2} then sorts before {1}.
  std::vector<int> key;
  for (; o->parent(); o = o->parent()) key.push_back(o->GetSiblingIndex());
  auto roots = Runtime::Get().Roots();
  auto it = std::find(roots.begin(), roots.end(), o);
  key.push_back(static_cast<int>(it - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Vec2 Canvas::ReferenceSizeFor(int screenWidth, int screenHeight) {
  // A screen without a size gets the full reference rect, which also keeps the divisions below
  // away from zero.
  if (screenWidth <= 0 || screenHeight <= 0) return {Camera::kReferenceWidth, Camera::kReferenceHeight};
  const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
  const float w = Camera::kReferenceHeight * aspect;
  // A 1080x2400 screen has aspect 0.45 and w = 864, below 880, so the size becomes 880 x 1955.6.
  if (w < kMinReferenceWidth) return {kMinReferenceWidth, kMinReferenceWidth / aspect};
  return {w, Camera::kReferenceHeight};
}

Vec2 Canvas::ReferenceSize() { return ReferenceSizeFor(Screen::width(), Screen::height()); }

float Canvas::ScaleFactor() { return static_cast<float>(Screen::height()) / ReferenceSize().y; }

bool Canvas::IsRootCanvas() const {
  if (!object()) return false;
  Object* p = object()->parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

void Canvas::RefreshSize() {
  if (!IsRootCanvas()) return;
  Transform& t = transform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(ReferenceSize());
  t.SetLocalRotationZ(0);
  // Dividing by the parent's scale cancels it: under a parent scaled by 2 the local scale is k /
  // 2. A parent scale of 0 cannot be cancelled, so plain k is used.
  Vec2 parentScale{1, 1};
  if (Object* p = object()->parent()) parentScale = p->transform().lossyScale();
  float k = 1.0f / Camera::kPixelsPerUnit;
  Vec3 s = t.localScale();
  t.SetLocalScale({parentScale.x != 0 ? k / parentScale.x : k, parentScale.y != 0 ? k / parentScale.y : k, s.z});
  t.SetPosition({0, 0, t.position().z});
}

void Canvas::RefreshAll() {
  for (Canvas* c : Registry()) c->RefreshSize();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  struct Entry {
    Canvas* canvas;
    std::vector<int> key;
  };
  std::vector<Entry> list;
  for (Canvas* c : Registry())
    if (c->object() && c->enabled() && !c->IsPendingDestroy() && c->object()->activeInHierarchy() && c->IsRootCanvas())
      list.push_back({c, TreeKey(c->object())});
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.key < b.key;
  });
  std::vector<Canvas*> out;
  out.reserve(list.size());
  for (auto& e : list) out.push_back(e.canvas);
  return out;
}

Canvas* Canvas::RootCanvasOf(const Object* o) {
  Canvas* found = nullptr;
  // The result is overwritten on the way up, so the topmost canvas wins, whether enabled or not.
  for (; o; o = o->parent())
    if (auto c = o->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine
