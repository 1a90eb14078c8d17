#pragma once
// Coins: CoinsManager holds the scene's balance and mirrors every change into the save record;
// CoinUIText shows it (counting to a new value); CoinItem is a coin picture flying across the interface.
#include <string>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"

namespace eng::ui {
class Text;
class RectTransform;
class Canvas;
}  // namespace eng::ui

namespace shine {

class CoinsManager : public eng::Component {
    ENG_COMPONENT(CoinsManager, eng::Component)
public:
    static inline eng::Ref<CoinsManager> Instance;
    static inline eng::Event<int, bool> OnCoinsUpdated;

    int currentCoins = 0;
    eng::Ref<eng::Object> coinPrefab;
    eng::Ref<eng::Object> coinContainer;
    float spawnDelay = 0.05f;

    void OnCreate() override;
    void OnFirstFrame() override;

    bool DeductCoins(int amount);
    void AddCoins(int amount);
    int GetCoins() const { return currentCoins; }
    void AnimateCoins(int amount, eng::Vec3 startPos, eng::Vec3 targetPos, eng::Object* container);
    // The flight of `amount` coins; nothing in the game starts it.
    eng::Routine SpawnCoins(int amount, eng::Vec3 startPos, eng::Vec3 targetPos, eng::Ref<eng::Object> container);

    static void Reflect(eng::TypeBuilder<CoinsManager>& t);

private:
    // Takes the balance from the save record once, before the first change or at the delayed sync.
    void SyncFromSave();
    bool synced_ = false;
    bool changed_ = false;  // a deduction or an addition since the first frame
};

class CoinUIText : public eng::Component {
    ENG_COMPONENT(CoinUIText, eng::Component)
public:
    eng::Ref<eng::ui::Text> coinText;
    bool enableCounterAnimation = true;
    float counterDuration = 0.7f;
    eng::tween::Ease easeType = eng::tween::Ease::OutExpo;
    int currentDisplayedValue = 0;
    eng::tween::Tween counterTween;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCoinsChanged(int newTotal, bool shouldAnimate);
    static std::string FormatCoins(int value);

    static void Reflect(eng::TypeBuilder<CoinUIText>& t);

private:
    void Show(int value);
};

class CoinItem : public eng::Component {
    ENG_COMPONENT(CoinItem, eng::Component)
public:
    float minDuration = 0.5f;
    float maxDuration = 0.8f;
    float spread = 100;
    eng::Ref<eng::ui::RectTransform> rectTransform;
    eng::Ref<eng::ui::Canvas> parentCanvas;
    eng::Ref<eng::Camera> cam;
    eng::Vec2 targetScreenPos{};
    float moveDuration = 0;

    void OnCreate() override;
    void Initialize(eng::Vec3 startWorldPos, eng::Vec3 endWorldPos);
    static eng::Vec2 CalculateBezierPoint(float t, eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2);
    void SetAnchoredPosition(eng::Vec2 screenSpacePos);

    static void Reflect(eng::TypeBuilder<CoinItem>& t);

private:
    eng::Vec2 ToCanvasPoint(eng::Vec3 world) const;
    eng::Routine Fly(eng::Vec2 start, eng::Vec2 target);
};

}  // namespace shine
