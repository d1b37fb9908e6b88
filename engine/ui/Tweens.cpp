/*
 * Each shortcut hands Tweens a component, a getter and setter for one of its values, the end value
 * and the duration; no state is kept here.
 */
#include "engine/ui/Tweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
Color GetColor(Graphic& g) { return g.color(); }
void PutColor(Graphic& g, Color c) { g.SetColor(c); }
// Wrapping the public field gives it the same getter and setter form as values behind accessors.
float GroupAlpha(CanvasGroup& g) { return g.alpha; }
void SetGroupAlpha(CanvasGroup& g, float a) { g.alpha = a; }
float Fill(Image& i) { return i.fillAmount(); }
void SetFill(Image& i, float a) { i.SetFillAmount(a); }
}  // namespace

Tween DOFade(Graphic& g, float endAlpha, float duration) {
  // The member pointer limits the tween to alpha, whereas DOColor drives the whole colour.
  return Tweens::Member<Color>(g, g, GetColor, PutColor, &Color::a, endAlpha, duration);
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return Tweens::Property<float>(group, group, GroupAlpha, SetGroupAlpha, endAlpha, duration);
}

Tween DOColor(Graphic& g, Color end, float duration) {
  return Tweens::Property<Color>(g, g, GetColor, PutColor, end, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return Tweens::Property<float>(image, image, Fill, SetFill, end, duration);
}

}  // namespace engine
