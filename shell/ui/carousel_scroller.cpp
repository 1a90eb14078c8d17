/*
 * A row of tool icons that moves forward one tool at a time, built from four reused items:
 * previous, current, next and a hidden spare. InitCarousel creates and places them; ScrollNext
 * starts Animate, which slides them over several frames and then rotates the lists so that an
 * item's index again matches its place. `items` and `itemScripts` run in parallel and must be
 * reordered together. currentIndex is the tool in the centre, and isAnimating keeps a second
 * scroll from starting during the first.
 */
#include "shell/ui/carousel_scroller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/core/time.h"

namespace shine {

using eng::Vec3;

void scroller_Item::Reflect(eng::TypeBuilder<scroller_Item>& t) {
    t.Field(ENG_FIELD(scroller_Item, icon), eng::Required)
        .Field(ENG_FIELD(scroller_Item, bg))
        .Field(ENG_FIELD(scroller_Item, bg_fade_L))
        .Field(ENG_FIELD(scroller_Item, bg_fade_R))
        .Field(ENG_FIELD(scroller_Item, tick))
        .Field(ENG_FIELD(scroller_Item, can_group));
}

void CarouselScroller::Reflect(eng::TypeBuilder<CarouselScroller>& t) {
    t.Field(ENG_FIELD(CarouselScroller, itemPrefab), eng::Required)
        .Field(ENG_FIELD(CarouselScroller, leftPosition))
        .Field(ENG_FIELD(CarouselScroller, centerPosition))
        .Field(ENG_FIELD(CarouselScroller, rightPosition))
        .Field(ENG_FIELD(CarouselScroller, smallScale))
        .Field(ENG_FIELD(CarouselScroller, largeScale))
        .Field(ENG_FIELD(CarouselScroller, animationDuration))
        .Method("ScrollNext", &CarouselScroller::ScrollNext)
        .Method("EnableCurrentTick", &CarouselScroller::EnableCurrentTick);
}

// A reference of kind "prefab" is turned into "prefabs/" plus its name; other kinds use their path
// as it stands. Returns null after logging an error that starts with `who`, so callers must expect
// null.
eng::Object* InstantiatePrefab(const eng::AssetRef& prefab, eng::Object* parent, const std::string& who) {
    std::string path = prefab.path;
    if (prefab.kind() == "prefab") path = "prefabs/" + std::string(prefab.name());
    if (path.empty()) {
        eng::log::Error(who + ": no prefab set");
        return nullptr;
    }
    eng::TemplateLoader loader;
    nlohmann::ordered_json node = {{"prefab", path}};
    eng::Object* made = loader.Instantiate(node, path, parent);
    if (!made) eng::log::Error(who + ": prefab '" + path + "' could not be built");
    return made;
}

void CarouselScroller::InitCarousel(const std::vector<eng::AssetRef>& sprites) {
    toolSprites = sprites;
    currentIndex = 0;
    isAnimating = false;
    // A routine stopped here never reaches its own last line, which is why isAnimating is cleared
    // by hand above; left true, it would make ScrollNext refuse from then on.
    eng::StopAllRoutines(this);
    eng::Engine::Get().DestroyChildren(&object());
    items.clear();
    itemScripts.clear();
    for (int i = 0; i < 4; ++i) {
        eng::Object* item = InstantiatePrefab(itemPrefab, &object(), object().path() + " CarouselScroller.itemPrefab");
        // An item that could not be built still gets its entry, as does a missing script, so both
        // lists keep four entries and their indices match.
        items.emplace_back(item);
        scroller_Item* script = item ? item->GetComponentInChildren<scroller_Item>(true) : nullptr;
        itemScripts.emplace_back(script);
        if (script) {
            if (eng::Object* tick = script->tick.Get()) tick->SetActive(false);
        }
    }
    SetupInitialPositions();
    UpdateAllItemData(true);
    UpdateEdgeVisibility();
}

// Places items purely by list index, so it serves both the first layout and the one after a
// rotation. The centre item is large with its full background, the left one shows only the left
// fade, and the right one and the spare only the right fade. The spare waits 150 units beyond the
// right position at alpha 0.
void CarouselScroller::SetupInitialPositions() {
    const Vec3 pos[4] = {leftPosition, centerPosition, rightPosition, rightPosition + Vec3{150, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        if (eng::Object* o = Item(i)) {
            o->transform().SetLocalPosition(pos[i]);
            o->transform().SetLocalScale(i == 1 ? largeScale : smallScale);
        }
    }
    SetItemAlphaState(Script(0), 0, 1, 0);
    SetItemAlphaState(Script(1), 1, 0, 0);
    SetItemAlphaState(Script(2), 0, 0, 1);
    SetItemAlphaState(Script(3), 0, 0, 1);
    for (int i = 0; i < 4; ++i)
        if (scroller_Item* s = Script(i))
            if (auto* g = s->can_group.Get()) g->alpha = i == 3 ? 0.0f : 1.0f;
}

void CarouselScroller::SetItemAlphaState(scroller_Item* item, float bgA, float fadeLA, float fadeRA) {
    if (!item) return;
    SetAlpha(item->bg.Get(), bgA);
    SetAlpha(item->bg_fade_L.Get(), fadeLA);
    SetAlpha(item->bg_fade_R.Get(), fadeRA);
}

void CarouselScroller::SetAlpha(eng::ui::Image* img, float alpha) {
    if (img) img->SetAlpha(alpha);
}

// Item 3 is left out because Animate loads it just before it slides in.
void CarouselScroller::UpdateAllItemData(bool resetAllTicks) {
    SetItemData(0, currentIndex - 1, resetAllTicks);
    SetItemData(1, currentIndex, resetAllTicks);
    SetItemData(2, currentIndex + 1, resetAllTicks);
}

void CarouselScroller::SetItemData(int slotIndex, int dataIndex, bool resetTick) {
    eng::Object* item = Item(slotIndex);
    if (!item) return;
    // Past either end there is no tool to show, so the item is switched off: with tool 0 in the
    // centre, item 0 asks for tool -1.
    if (dataIndex < 0 || dataIndex >= ToolCount()) {
        item->SetActive(false);
        return;
    }
    item->SetActive(true);
    scroller_Item* s = Script(slotIndex);
    if (!s) return;
    if (auto* icon = s->icon.Get()) icon->sprite = toolSprites[size_t(dataIndex)];
    if (resetTick)
        if (eng::Object* tick = s->tick.Get()) tick->SetActive(false);
}

// With five tools the left item is hidden at index 0 and the right one at index 4. The spare is
// hidden whenever the row is at rest.
void CarouselScroller::UpdateEdgeVisibility() {
    if (eng::Object* o = Item(0)) o->SetActive(currentIndex > 0);
    if (eng::Object* o = Item(2)) o->SetActive(currentIndex < ToolCount() - 1);
    if (eng::Object* o = Item(3)) o->SetActive(false);
}

void CarouselScroller::EnableCurrentTick() { EnableTick(currentIndex); }

void CarouselScroller::EnableTick(int toolIndex) {
    // Item 1 shows the current tool, item 0 the one before, items 2 and 3 the ones after.
    const int item = toolIndex - currentIndex + 1;
    // With tool 2 current, tool 4 maps to item 3, while tool 0 gives -1, which is off the row and
    // ignored.
    if (item < 0 || item > 3) return;
    if (scroller_Item* s = Script(item))
        if (eng::Object* tick = s->tick.Get()) tick->SetActive(true);
}

void CarouselScroller::ScrollNext() {
    // The row does not wrap: with three tools, index 2 is the last and further calls do nothing.
    if (isAnimating || currentIndex >= ToolCount() - 1) return;
    eng::StartRoutine(this, Animate(1));
}

eng::Routine CarouselScroller::Animate(int /*direction*/) {
    isAnimating = true;
    float t = 0;
    const Vec3 offLeft = leftPosition + Vec3{-200, 0, 0};
    const Vec3 spareFrom = rightPosition + Vec3{150, 0, 0};
    // Loads the tool two ahead before the spare comes into view and clears the tick left from its
    // earlier use. Near the end there is no such tool; the spare is then inactive and the loop
    // skips it.
    SetItemData(3, currentIndex + 2, true);
    SetItemAlphaState(Script(3), 0, 0, 1);
    if (scroller_Item* s = Script(3))
        if (auto* g = s->can_group.Get()) g->alpha = 0;
    auto lerp = [](Vec3 a, Vec3 b, float e) { return a + (b - a) * e; };
    while (t < animationDuration) {
        t += eng::Time::deltaTime();
        // Clamping makes a long frame that overshoots the duration land the items exactly on their
        // targets. With a duration of 0 the loop is skipped and the steps after it still advance
        // the row.
        float s = animationDuration > 0 ? std::clamp(t / animationDuration, 0.0f, 1.0f) : 1.0f;
        // Smoothstep easing, slow at both ends: s = 0.25 gives about 0.16, s = 0.5 gives 0.5.
        float e = s * s * (3 - 2 * s);
        if (eng::Object* o = Item(0)) {
            o->transform().SetLocalPosition(lerp(leftPosition, offLeft, e));
            // The leaving item fades twice as fast as it travels, so it is already invisible at e
            // = 0.5.
            if (scroller_Item* si = Script(0))
                if (auto* g = si->can_group.Get()) g->alpha = std::max(0.0f, 1 - 2 * e);
        }
        if (eng::Object* o = Item(1)) {
            o->transform().SetLocalPosition(lerp(centerPosition, leftPosition, e));
            o->transform().SetLocalScale(lerp(largeScale, smallScale, e));
            if (scroller_Item* si = Script(1)) {
                SetAlpha(si->bg.Get(), 1 - e);
                SetAlpha(si->bg_fade_L.Get(), e);
            }
        }
        if (eng::Object* o = Item(2)) {
            o->transform().SetLocalPosition(lerp(rightPosition, centerPosition, e));
            o->transform().SetLocalScale(lerp(smallScale, largeScale, e));
            if (scroller_Item* si = Script(2)) {
                SetAlpha(si->bg_fade_R.Get(), 1 - e);
                SetAlpha(si->bg.Get(), e);
            }
        }
        if (eng::Object* o = Item(3); o && o->activeSelf()) {
            o->transform().SetLocalPosition(lerp(spareFrom, rightPosition, e));
            if (scroller_Item* si = Script(3))
                if (auto* g = si->can_group.Get()) g->alpha = e;
        }
        co_await eng::NextFrame();
    }
    // Items A B C D become B C D A: the one that slid out is now the spare. Both rotations and the
    // new currentIndex must come before the layout calls below, which work from list index and
    // current tool.
    ArrayExtensions::RotateLeft(items);
    ArrayExtensions::RotateLeft(itemScripts);
    ++currentIndex;
    SetupInitialPositions();
    // False keeps the ticks, which moved along with their items, so a finished tool stays ticked
    // after it shifts to the left.
    UpdateAllItemData(false);
    UpdateEdgeVisibility();
    isAnimating = false;
}

}  // namespace shine
