#include "engine/ui/Tweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
template <class T, class C, class Get, class Set>
Tween On(C& c, Get get, Set set, T end, float duration) {
  return Tweens::Property<T>(c, c, get, set, end, duration);
}
}  // namespace

Tween DOFade(Graphic& g, float endAlpha, float duration) {
  return On<float>(
      g, [](Graphic& x) { return x.color().a; },
      [](Graphic& x, float a) {
        Color c = x.color();
        c.a = a;
        x.SetColor(c);
      },
      endAlpha, duration);
}

Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
  return On<float>(
      group, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; }, endAlpha,
      duration);
}

Tween DOColor(Graphic& g, Color end, float duration) {
  return On<Color>(
      g, [](Graphic& x) { return x.color(); }, [](Graphic& x, Color c) { x.SetColor(c); }, end, duration);
}

Tween DOFillAmount(Image& image, float end, float duration) {
  return On<float>(
      image, [](Image& x) { return x.fillAmount(); }, [](Image& x, float a) { x.SetFillAmount(a); }, end,
      duration);
}

}  // namespace engine
