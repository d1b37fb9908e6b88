// Template keys of the engine's components (every key may be left out):
//
//   Image        color, raycastTarget (true), material (@), sprite (@),
//                imageType "Simple" | "Sliced" | "Filled", fillMethod
//                "Horizontal" | "Vertical" | "Radial360", fillOrigin, fillAmount,
//                fillClockwise, preserveAspect, fillCenter, nativeSize (true:
//                the rect takes the sprite's size)
//   Text         color, raycastTarget (true), material (@), text, font (@),
//                fallbacks ([@...]: the font's fallback chain, set when the
//                font has none yet), fontSize, alignment ("UpperLeft" ...
//                "LowerRight"), horizontalOverflow "Wrap" | "Overflow",
//                verticalOverflow "Truncate" | "Overflow", lineSpacing,
//                richText, bestFit (shrink to fit the rect), minFontSize,
//                outline (a colour; switches the outline on),
//                outlineDistance [x, y]
//   Button       interactable
//   CanvasGroup  alpha, interactable, blocksRaycasts, ignoreParentGroups
//   Mask         showMaskGraphic
//   ScrollRect   content, viewport (object paths), horizontal, vertical,
//                movementType "Unrestricted" | "Elastic" | "Clamped",
//                elasticity, inertia, decelerationRate, scrollSensitivity
//   Canvas       sortingOrder
//   SkeletonAnimation  skeleton (a JSON object, or @ a "json" asset; format
//                in SkeletonAnimation.h), sprites (@ a sheet the part sprites
//                are looked up in), timeScale
//   Animator     controller (object or @json; Animator.h), speed
//   ParticleSystem  color, settings (object or @json; ParticleSystem.h),
//                sprites (@ a sheet for the settings' sprite)
//   AudioSource  clip (@ an audio asset), volume, loop, mute
#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/EngineComponents.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// An enumeration by name; unknown names are logged and keep the default.
template <class E, size_t N>
E Choice(const ComponentProps& p, const std::string& key, const std::array<std::string_view, N>& names, E def) {
  if (!p.Has(key)) return def;
  std::string v = p.String(key);
  for (size_t i = 0; i < N; ++i)
    if (names[i] == v) return static_cast<E>(i);
  p.Warn("'" + key + "' has the unknown value '" + v + "'");
  return def;
}

void ReadGraphic(Graphic& g, const ComponentProps& p) {
  g.SetColor(p.GetColor("color", g.color()));
  g.SetRaycastTarget(p.Bool("raycastTarget", g.raycastTarget()));
  if (p.Has("material"))
    if (auto m = p.GetMaterial("material")) g.SetMaterial(m);
}

Component* MakeImage(Object& o, const ComponentProps& p) {
  auto* img = o.AddComponent<Image>();
  ReadGraphic(*img, p);
  if (p.Has("sprite")) img->SetSprite(p.GetSprite("sprite"));
  img->SetType(Choice(p, "imageType", std::array<std::string_view, 3>{"Simple", "Sliced", "Filled"}, img->type()));
  img->SetFillMethod(Choice(p, "fillMethod", std::array<std::string_view, 3>{"Horizontal", "Vertical", "Radial360"},
                            img->fillMethod()));
  img->SetFillOrigin(p.Int("fillOrigin", img->fillOrigin()));
  img->SetFillAmount(p.Float("fillAmount", img->fillAmount()));
  img->SetFillClockwise(p.Bool("fillClockwise", img->fillClockwise()));
  img->SetPreserveAspect(p.Bool("preserveAspect", img->preserveAspect()));
  img->SetFillCenter(p.Bool("fillCenter", img->fillCenter()));
  if (p.Bool("nativeSize")) img->SetNativeSize();
  return img;
}

}  // namespace

void ReadTextKeys(Text& label, const ComponentProps& p) {
  Text* t = &label;
  ReadGraphic(*t, p);
  t->SetText(p.String("text"));
  if (p.Has("font")) {
    if (auto font = p.GetFont("font")) {
      if (font->fallbacks().empty()) {
        std::vector<std::shared_ptr<Font>> chain;
        for (auto& h : p.GetAssetList("fallbacks", typeid(Font))) chain.push_back(h.As<Font>());
        if (!chain.empty()) font->SetFallbacks(std::move(chain));
      }
      t->SetFont(std::move(font));
    }
  }
  t->SetFontSize(p.Int("fontSize", t->fontSize()));
  t->SetAlignment(Choice(p, "alignment",
                         std::array<std::string_view, 9>{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                                         "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                                         "LowerRight"},
                         t->alignment()));
  t->SetHorizontalOverflow(
      Choice(p, "horizontalOverflow", std::array<std::string_view, 2>{"Wrap", "Overflow"}, t->horizontalOverflow()));
  t->SetVerticalOverflow(
      Choice(p, "verticalOverflow", std::array<std::string_view, 2>{"Truncate", "Overflow"}, t->verticalOverflow()));
  t->SetLineSpacing(p.Float("lineSpacing", t->lineSpacing()));
  t->SetSupportRichText(p.Bool("richText", t->supportRichText()));
  t->SetResizeTextForBestFit(p.Bool("bestFit", t->resizeTextForBestFit()));
  t->SetResizeTextMinSize(p.Int("minFontSize", t->resizeTextMinSize()));
  if (p.Has("outline")) {
    t->SetOutline(true);
    t->SetOutlineColor(p.GetColor("outline", t->outlineColor()));
  }
  t->SetOutlineDistance(p.GetVec2("outlineDistance", t->outlineDistance()));
}

namespace {

Component* MakeText(Object& o, const ComponentProps& p) {
  auto* t = o.AddComponent<Text>();
  ReadTextKeys(*t, p);
  return t;
}

Component* MakeButton(Object& o, const ComponentProps& p) {
  auto* b = o.AddComponent<Button>();
  b->interactable = p.Bool("interactable", b->interactable);
  return b;
}

Component* MakeCanvasGroup(Object& o, const ComponentProps& p) {
  auto* g = o.AddComponent<CanvasGroup>();
  g->alpha = p.Float("alpha", g->alpha);
  g->interactable = p.Bool("interactable", g->interactable);
  g->blocksRaycasts = p.Bool("blocksRaycasts", g->blocksRaycasts);
  g->ignoreParentGroups = p.Bool("ignoreParentGroups", g->ignoreParentGroups);
  return g;
}

Component* MakeMask(Object& o, const ComponentProps& p) {
  auto* m = o.AddComponent<Mask>();
  m->showMaskGraphic = p.Bool("showMaskGraphic", m->showMaskGraphic);
  return m;
}

Component* MakeScrollRect(Object& o, const ComponentProps& p) {
  auto* s = o.AddComponent<ScrollRect>();
  if (p.Has("content")) s->content = p.GetObject("content");
  if (p.Has("viewport")) s->viewport = p.GetObject("viewport");
  s->horizontal = p.Bool("horizontal", s->horizontal);
  s->vertical = p.Bool("vertical", s->vertical);
  s->movementType = Choice(p, "movementType", std::array<std::string_view, 3>{"Unrestricted", "Elastic", "Clamped"},
                           s->movementType);
  s->elasticity = p.Float("elasticity", s->elasticity);
  s->inertia = p.Bool("inertia", s->inertia);
  s->decelerationRate = p.Float("decelerationRate", s->decelerationRate);
  s->scrollSensitivity = p.Float("scrollSensitivity", s->scrollSensitivity);
  return s;
}

Component* MakeCanvas(Object& o, const ComponentProps& p) {
  auto* c = o.AddComponent<Canvas>();
  c->sortingOrder = p.Int("sortingOrder", c->sortingOrder);
  return c;
}

// A description given inline or as a reference to a "json" asset; "" (logged
// when broken) otherwise.
std::string Description(const ComponentProps& p, const std::string& key) {
  std::string ref = p.String(key);
  if (!ref.empty()) {
    auto text = p.GetAsset(key, typeid(TextAsset)).As<TextAsset>();
    return text ? text->text() : "";
  }
  if (!p.Has(key)) p.Warn("'" + key + "' is missing");
  return p.Json(key);
}

SpriteLookup SheetLookup(const ComponentProps& p) {
  auto sprites = p.Has("sprites") ? p.GetSheet("sprites") : std::vector<std::shared_ptr<Sprite>>{};
  return [sprites](const std::string& name) -> std::shared_ptr<Sprite> {
    for (const auto& s : sprites)
      if (s->name == name) return s;
    return nullptr;
  };
}

std::string Source(const ComponentProps& p) { return p.object().Path() + " (" + p.type() + ")"; }

Component* MakeSkeleton(Object& o, const ComponentProps& p) {
  auto* s = o.AddComponent<SkeletonAnimation>();
  s->timeScale = p.Float("timeScale", s->timeScale);
  std::string text = Description(p, "skeleton");
  if (auto data = text.empty() ? nullptr : SkeletonData::FromJson(text, Source(p))) s->SetData(data, SheetLookup(p));
  return s;
}

Component* MakeAnimator(Object& o, const ComponentProps& p) {
  auto* a = o.AddComponent<Animator>();
  a->speed = p.Float("speed", a->speed);
  std::string text = Description(p, "controller");
  if (auto c = text.empty() ? nullptr : AnimatorController::FromJson(text, Source(p))) a->SetController(c);
  return a;
}

Component* MakeParticles(Object& o, const ComponentProps& p) {
  auto* ps = o.AddComponent<ParticleSystem>();
  ReadGraphic(*ps, p);
  std::string text = Description(p, "settings");
  if (auto settings = text.empty() ? std::nullopt : ParticleSettings::FromJson(text, Source(p)))
    ps->SetSettings(*settings, SheetLookup(p));
  return ps;
}

Component* MakeAudioSource(Object& o, const ComponentProps& p) {
  auto* a = o.AddComponent<AudioSource>();
  if (p.Has("clip")) a->clip = p.GetAsset("clip", typeid(AudioClip)).As<AudioClip>();
  a->SetVolume(p.Float("volume", a->volume()));
  a->SetLoop(p.Bool("loop", a->loop()));
  a->SetMute(p.Bool("mute", a->mute()));
  return a;
}

}  // namespace

void RegisterEngineTypes() {
  static const bool registered = [] {
    const std::pair<const char*, ComponentFactory> kTypes[] = {
        {"Image", MakeImage},         {"Text", MakeText},
        {"Button", MakeButton},       {"CanvasGroup", MakeCanvasGroup},
        {"Mask", MakeMask},           {"ScrollRect", MakeScrollRect},
        {"Canvas", MakeCanvas},       {"SkeletonAnimation", MakeSkeleton},
        {"Animator", MakeAnimator},   {"ParticleSystem", MakeParticles},
        {"AudioSource", MakeAudioSource},
    };
    for (const auto& [name, factory] : kTypes) TypeRegistry::Register(name, factory);
    return true;
  }();
  (void)registered;
}

}  // namespace engine
