#pragma once
// Tweens of UI values, on the engine's tween manager (engine/tween/object_tweens.h). Position and scale
// tweens are keyed by the element's object, so KillTweens(object) stops them with the object's other
// tweens; fades and fills are keyed by their component (KillTweens(canvasGroup)). All die with their target.
#include "engine/tween/object_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng::ui {

tween::Tween AnchorPos(RectTransform* rt, Vec2 to, float duration);
tween::Tween AnchorPosX(RectTransform* rt, float to, float duration);
tween::Tween AnchorPosY(RectTransform* rt, float to, float duration);
tween::Tween SizeDelta(RectTransform* rt, Vec2 to, float duration);
// The element's scale (its transform's local scale, all three axes).
tween::Tween UiScale(RectTransform* rt, float to, float duration);
tween::Tween Fade(CanvasGroup* group, float to, float duration);
// Alpha only; the colour's RGB stays.
tween::Tween Fade(Graphic* graphic, float to, float duration);
tween::Tween ColorTo(Graphic* graphic, Color to, float duration);
tween::Tween FillAmount(Image* image, float to, float duration);
// Through SetValue, so onValueChanged fires as the value moves.
tween::Tween SliderValue(Slider* slider, float to, float duration);

}  // namespace eng::ui
