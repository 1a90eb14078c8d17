#pragma once
// An item the player picks up and drags away: a real drag (the finger travels at least minDragDistance screen
// pixels between press and release) throws it off to the right (world x 10, 0.5 s, InBack), hides it once it is
// out of sight and reports it 0.3 s after the throw began (OnComplete), so the level counts while it still
// flies. While held it shows its held look (pick_sp); an item that never showed it is not thrown, and its hint
// outline pulses again at the release. A short press and release leaves the item to its drag.
//
// The levels' items differ in one thing, whether the press stops the hint outline; each is a thin class on
// DragAwayItem that sets it.
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class DragAwayItem : public eng::Component {
    ENG_COMPONENT(DragAwayItem, eng::Component)
public:
    static constexpr float kThrowX = 10;
    static constexpr float kThrowTime = 0.5f;
    static constexpr float kSoundDelay = 0.1f;
    static constexpr float kReportDelay = 0.3f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<OutlinePulse> Outline;
    eng::Ref<eng::SpriteRenderer> itemRend;
    eng::AssetRef pick_sp;
    eng::EditorEvent OnTap;
    eng::EditorEvent OnComplete;
    eng::AssetRef Clip;
    float minDragDistance = 25;
    bool isDone = false;
    bool hasBeenPicked = false;
    eng::Vec2 dragStartPos{};

    void OnToolGrabbed();
    void OnToolReleased();
    void TriggerRemoval();
    void TrySetPickedSprite();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    static void Reflect(eng::TypeBuilder<DragAwayItem>& t);

protected:
    // outlineOffAtPress: a press stops the item's hint outline (it comes back only after a release that
    // threw nothing).
    explicit DragAwayItem(bool outlineOffAtPress) : outlineOffAtPress_(outlineOffAtPress) {}

private:
    const bool outlineOffAtPress_;
    eng::Ref<BasicDrag> hooked_;  // the drag whose events carry the handlers
};

// Level 26's trash, cloths, pillows and mattress: a press stops the outline.
class Lvl26RemoveItem : public DragAwayItem {
    ENG_COMPONENT(Lvl26RemoveItem, DragAwayItem)
public:
    Lvl26RemoveItem() : DragAwayItem(true) {}
};

// Level 38's trash: a press leaves the outline as it is.
class Level38_Itempick : public DragAwayItem {
    ENG_COMPONENT(Level38_Itempick, DragAwayItem)
public:
    Level38_Itempick() : DragAwayItem(false) {}
};

}  // namespace shine
