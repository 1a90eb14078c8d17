/*
 * Keeps the coin balance, shows it and flies coin pictures to a target. The manager takes its
 * starting balance from the save record, and a successful change goes to currentCoins, then to the
 * record, then out through OnCoinsUpdated. CoinUIText listens to that event while enabled and
 * either jumps or counts to the new total. CoinItem works apart from the balance: Initialize turns
 * two world points into canvas points and starts a routine that destroys the coin on arrival.
 */
#include "shell/coins_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/save_system.h"

namespace shine {

namespace et = eng::tween;

// ---- CoinsManager ----

void CoinsManager::Reflect(eng::TypeBuilder<CoinsManager>& t) {
    t.Field(ENG_FIELD(CoinsManager, currentCoins))
        .Field(ENG_FIELD(CoinsManager, coinPrefab))
        .Field(ENG_FIELD(CoinsManager, coinContainer))
        .Field(ENG_FIELD(CoinsManager, spawnDelay))
        .Method("AddCoins", &CoinsManager::AddCoins);
}

void CoinsManager::OnCreate() {
    // A second manager destroys its own object while the first is alive; a reference to a
    // destroyed one does not block the newcomer.
    if (CoinsManager* first = Instance.Get(); first && first != this && !first->destroyed()) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    Instance = this;
}

void CoinsManager::SyncFromSave() {
    // The flag is set only once a record was found, so a call made too early leaves the next one
    // free to try again.
    if (synced_) return;
    if (SaveDataFields* d = SaveSystem::Data()) {
        currentCoins = d->totalCoins;
        synced_ = true;
    }
}

void CoinsManager::OnFirstFrame() {
    // A duplicate on its way out must not announce its own balance, which is still 0.
    if (Instance.Get() != this) return;
    // The balance announced on the first frame is the saved one: texts that listen must never drop to 0.
    // A save system that loads in this same first frame is read again a moment later, unless the balance
    // has changed by then.
    SyncFromSave();
    et::DelayedCall(this, 0.25f, [this] {
        SaveDataFields* d = SaveSystem::Data();
        // After a change the balance here is the newer one, so the record must not replace it.
        // Otherwise, if 0 was announced and the save then loads with 120, the texts are told 120
        // without counting.
        if (changed_ || !d || d->totalCoins == currentCoins) return;
        currentCoins = d->totalCoins;
        OnCoinsUpdated.Raise(currentCoins, false);
    });
    OnCoinsUpdated.Raise(currentCoins, false);
}

bool CoinsManager::DeductCoins(int amount) {
    // A change before the delayed sync must start from the saved balance, never from 0.
    SyncFromSave();
    changed_ = true;
    // A negative amount would add coins, so it is refused. Spending the exact balance is allowed:
    // 50 from 50 leaves 0.
    if (amount < 0 || currentCoins < amount) return false;
    currentCoins -= amount;
    // The record is written before the event, so a listener finds the same total in both places.
    if (SaveDataFields* d = SaveSystem::Data()) d->totalCoins = currentCoins;
    OnCoinsUpdated.Raise(currentCoins, true);
    return true;
}

void CoinsManager::AddCoins(int amount) {
    SyncFromSave();
    changed_ = true;
    // The balance saturates: a huge reward must not wrap it negative.
    long long sum = static_cast<long long>(currentCoins) + amount;
    // The sum is made in 64 bits so that it can pass the int range: 2,000,000,000 + 500,000,000 is
    // cut to 2,147,483,647. A negative amount is accepted here and stops at zero: 30 with -50
    // gives 0.
    if (sum > std::numeric_limits<int>::max() || sum < 0)
        eng::log::Warning("Coins: balance " + std::to_string(sum) + " clamped to the range of a purse");
    currentCoins = static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
    if (SaveDataFields* d = SaveSystem::Data()) d->totalCoins = currentCoins;
    OnCoinsUpdated.Raise(currentCoins, true);
}

void CoinsManager::AnimateCoins(int, eng::Vec3, eng::Vec3, eng::Object*) {}

eng::Routine CoinsManager::SpawnCoins(int amount, eng::Vec3 startPos, eng::Vec3 targetPos,
                                      eng::Ref<eng::Object> container) {
    for (int i = 0; i < amount; ++i) {
        // The prefab is fetched again for each coin, because it may go away while the routine
        // waits.
        eng::Object* prefab = coinPrefab.Get();
        if (!prefab) co_return;
        eng::Object* coin = eng::Engine::Get().Instantiate(*prefab, container.Get());
        coin->SetActive(true);
        coin->transform().SetLocalScale({1, 1, 1});
        // Initialize needs the canvas that CoinItem looks for among its parents, so the coin must
        // already sit under its container.
        if (auto* item = coin->GetComponent<CoinItem>()) item->Initialize(startPos, targetPos);
        // Coins start one after another: with 0.05 s, the tenth leaves 0.45 s after the first.
        co_await eng::WaitSeconds(spawnDelay);
    }
}

// ---- CoinUIText ----

void CoinUIText::Reflect(eng::TypeBuilder<CoinUIText>& t) {
    t.Field(ENG_FIELD(CoinUIText, coinText))
        .Field(ENG_FIELD(CoinUIText, enableCounterAnimation))
        .Field(ENG_FIELD(CoinUIText, counterDuration))
        .Field(ENG_FIELD(CoinUIText, easeType))
        .Field(ENG_FIELD(CoinUIText, currentDisplayedValue));
}

std::string CoinUIText::FormatCoins(int value) {
    return eng::ui::FormatCompactK(value);
}

void CoinUIText::Show(int value) {
    // The shown number is kept even without a text, because the counter tween starts from it.
    currentDisplayedValue = value;
    if (eng::ui::Text* t = coinText.Get()) t->SetText(FormatCoins(value));
}

void CoinUIText::OnCreate() {
    if (SaveDataFields* d = SaveSystem::Data()) Show(d->totalCoins);
    else Show(currentDisplayedValue);
}

void CoinUIText::OnEnable() { CoinsManager::OnCoinsUpdated.Add(this, &CoinUIText::OnCoinsChanged); }

void CoinUIText::OnDisable() {
    CoinsManager::OnCoinsUpdated.Remove(this, &CoinUIText::OnCoinsChanged);
    counterTween.Kill();
}

void CoinUIText::OnCoinsChanged(int newTotal, bool shouldAnimate) {
    if (!coinText) return;
    if (!enableCounterAnimation || !shouldAnimate) {
        counterTween.Kill();
        Show(newTotal);
        return;
    }
    // Two tweens would fight over the text. The new one starts from the number on screen: if a
    // count from 100 to 200 is stopped at 150 by a total of 300, it goes on from 150. It runs on
    // unscaled time, so a paused game does not hold it up.
    counterTween.Kill();
    eng::Ref<CoinUIText> self(this);
    counterTween = et::To<int>(this, [self] { return self->currentDisplayedValue; },
                               [self](int v) { self->Show(v); }, newTotal, counterDuration)
                       .SetEase(easeType)
                       .SetUnscaled(true);
}

// ---- CoinItem ----

void CoinItem::Reflect(eng::TypeBuilder<CoinItem>& t) {
    t.Field(ENG_FIELD(CoinItem, minDuration))
        .Field(ENG_FIELD(CoinItem, maxDuration))
        .Field(ENG_FIELD(CoinItem, spread))
        .Field(ENG_FIELD(CoinItem, rectTransform))
        .Field(ENG_FIELD(CoinItem, parentCanvas))
        .Field(ENG_FIELD(CoinItem, cam))
        .Field(ENG_FIELD(CoinItem, targetScreenPos))
        .Field(ENG_FIELD(CoinItem, moveDuration));
}

void CoinItem::OnCreate() {
    if (!rectTransform) rectTransform = GetComponent<eng::ui::RectTransform>();
    if (!parentCanvas) parentCanvas = GetComponentInParent<eng::ui::Canvas>();
    // An overlay canvas is drawn without a camera, so cam is looked up for the other modes only,
    // with the main camera as the fallback.
    if (eng::ui::Canvas* c = parentCanvas.Get())
        if (c->renderMode != eng::ui::RenderMode::ScreenSpaceOverlay) {
            eng::Camera* camera = c->worldCamera.Get();
            cam = camera ? camera : eng::Camera::main();
        }
}

// Quadratic curve: t = 0 gives p0, t = 1 gives p2, and p1 pulls the path without being touched. At
// t = 0.5 the weights are 0.25, 0.5 and 0.25.
eng::Vec2 CoinItem::CalculateBezierPoint(float t, eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

void CoinItem::SetAnchoredPosition(eng::Vec2 p) {
    if (eng::ui::RectTransform* rt = rectTransform.Get()) rt->SetAnchoredPosition(p);
}

eng::Vec2 CoinItem::ToCanvasPoint(eng::Vec3 world) const {
    eng::ui::Canvas* c = parentCanvas.Get();
    eng::Vec2 out{world.x, world.y};
    if (!c) return out;
    eng::Vec2 p;
    // Without a canvas, or when the conversion fails, the world x and y are used as they are.
    if (eng::ui::WorldToCanvasPoint(*c, world, p, cam.Get())) return p;
    return out;
}

void CoinItem::Initialize(eng::Vec3 startWorldPos, eng::Vec3 endWorldPos) {
    moveDuration = eng::Random::Global().Range(minDuration, maxDuration);
    // Both ends are converted once, at the start; a target that moves during the flight is not
    // followed.
    eng::Vec2 start = ToCanvasPoint(startWorldPos);
    targetScreenPos = ToCanvasPoint(endWorldPos);
    SetAnchoredPosition(start);
    eng::StartRoutine(this, Fly(start, targetScreenPos));
}

namespace {
eng::Vec2 InsideUnitCircle() { return eng::Random::Global().InsideUnitCircle(); }
}  // namespace

// Flies in two stages: 0.3 s out to a random point within spread of the start, a short rest, then
// a curve to the target over moveDuration.
eng::Routine CoinItem::Fly(eng::Vec2 start, eng::Vec2 target) {
    eng::Vec2 scatter = start + InsideUnitCircle() * spread;
    for (float t = 0; t < 0.3f; t += eng::Time::deltaTime()) {
        // The cosine gives a slow start: halfway through, at 0.15 s, the coin has covered about
        // 0.29 of the way.
        float f = std::clamp(1 - std::cos(t / 0.3f * 3.14159265f / 2), 0.0f, 1.0f);
        SetAnchoredPosition(start + (scatter - start) * f);
        co_await eng::NextFrame();
    }
    // The loop stops at or past 0.3 s without drawing the end point, so the coin is put there
    // exactly.
    SetAnchoredPosition(scatter);
    co_await eng::WaitSeconds(0.05f);
    // The bend point is the middle of the path moved by up to 80 units at random, so coins take
    // different curves.
    eng::Vec2 control = (scatter + target) * 0.5f + InsideUnitCircle() * 80.0f;
    for (float t = 0; t < moveDuration; t += eng::Time::deltaTime()) {
        // Squaring makes the coin speed up: at half the time s is 0.25. A moveDuration of 0 skips
        // the loop, so nothing is divided by zero.
        float s = (t / moveDuration) * (t / moveDuration);
        SetAnchoredPosition(CalculateBezierPoint(s, scatter, control, target));
        co_await eng::NextFrame();
    }
    SetAnchoredPosition(target);
    eng::Engine::Get().Destroy(&object());
}

}  // namespace shine
