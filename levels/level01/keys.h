#pragma once
// Level 1's own components:
//   Lvl1RemoveKey   on the key picker's head: a key it touches is knocked off (once) and reported.
//   Lvl1PlaceKeys   on the object held in the last step: while held, the keys fly back one by one.
//   Lvl1TypeEffect  a text that types itself out.
#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"

namespace eng::ui {
class Text;
}

namespace shine {

// Puts items back at a fixed pace while the player holds: every whole `interval` in the timer places the next
// item; once all are placed, `complete` runs in the same call when a further interval has built up, otherwise
// on the next call. Several items can go in one long frame. Returns true when it completed.
bool PlaceAtPace(float& timer, float dt, float interval, int& placed, int total, const std::function<void(int)>& place,
                 const std::function<void()>& complete);

class Lvl1RemoveKey : public eng::Component {
    ENG_COMPONENT(Lvl1RemoveKey, eng::Component)
public:
    eng::Ref<eng::Animator> PickerAnim;
    eng::Ref<eng::Object> KeyParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Keys;
    std::vector<eng::AssetRef> Clips;
    eng::EditorEvent OnComplete;

    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveKey(int index);
    static void Reflect(eng::TypeBuilder<Lvl1RemoveKey>& t);
};

class Lvl1PlaceKeys : public eng::Component {
    ENG_COMPONENT(Lvl1PlaceKeys, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> Keys;
    std::vector<eng::Ref<eng::Object>> KeysTarget;
    float placeInterval = 0.05f;
    float moveDuration = 0.2f;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    int keysPlaced = 0;
    float placeTimer = 0;
    bool isPlacing = false;
    bool isDone = false;

    void OnPress() override;
    void OnRelease() override;
    void OnFrame() override;
    void StartPlacing() { isPlacing = true; }
    void StopPlacing() {
        isPlacing = false;
        placeTimer = 0;
    }
    void PlaceKey(int index);
    void Completed();
    static void Reflect(eng::TypeBuilder<Lvl1PlaceKeys>& t);
};

class Lvl1TypeEffect : public eng::Component {
    ENG_COMPONENT(Lvl1TypeEffect, eng::Component)
public:
    eng::Ref<eng::ui::Text> textMesh;
    eng::AssetRef Clip;
    float duration = 2;
    float startDelay = 0;
    int lastVisibleChar = -1;

    void OnFirstFrame() override;
    void StartTyping();
    static void Reflect(eng::TypeBuilder<Lvl1TypeEffect>& t);

private:
    float typed_ = 0;
};

}  // namespace shine
