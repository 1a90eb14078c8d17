#pragma once
// The HUD's row of tool icons: the current tool large in the middle, the one before on the left, the one
// after on the right. Four pooled items serve a level of any length; a slide rotates them instead of making
// or destroying items.
#include <utility>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace shine {

// One carousel item.
class scroller_Item : public eng::Component {
    ENG_COMPONENT(scroller_Item, eng::Component)
public:
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Image> bg;
    eng::Ref<eng::ui::Image> bg_fade_L;
    eng::Ref<eng::ui::Image> bg_fade_R;
    eng::Ref<eng::Object> tick;
    eng::Ref<eng::ui::CanvasGroup> can_group;

    static void Reflect(eng::TypeBuilder<scroller_Item>& t);
};

struct ArrayExtensions {
    // Every element one place towards the front; the first becomes the last.
    template <class T> static void RotateLeft(std::vector<T>& a) {
        if (a.size() < 2) return;
        for (size_t i = 0; i + 1 < a.size(); ++i) std::swap(a[i], a[i + 1]);
    }
    // Every element one place towards the back; the last becomes the first.
    template <class T> static void RotateRight(std::vector<T>& a) {
        if (a.size() < 2) return;
        for (size_t i = a.size() - 1; i > 0; --i) std::swap(a[i], a[i - 1]);
    }
};

class CarouselScroller : public eng::Component {
    ENG_COMPONENT(CarouselScroller, eng::Component)
public:
    eng::AssetRef itemPrefab;  // "prefab:ui/carousel_item"
    eng::Vec3 leftPosition{-250, 0, 0};
    eng::Vec3 centerPosition{0, 0, 0};
    eng::Vec3 rightPosition{250, 0, 0};
    eng::Vec3 smallScale{0.7f, 0.7f, 1};
    eng::Vec3 largeScale{1.1f, 1.1f, 1.1f};
    float animationDuration = 0.4f;
    std::vector<eng::AssetRef> toolSprites;
    std::vector<eng::Ref<eng::Object>> items;
    std::vector<eng::Ref<scroller_Item>> itemScripts;
    int currentIndex = 0;
    bool isAnimating = false;

    eng::Object* CenterItemObj() const { return items.size() > 1 ? items[1].Get() : nullptr; }

    void InitCarousel(const std::vector<eng::AssetRef>& sprites);
    void ScrollNext();
    void EnableCurrentTick();
    // The tick of the tool at `toolIndex`, wherever the row has slid meanwhile (none once it is out of sight).
    void EnableTick(int toolIndex);

    void SetupInitialPositions();
    void UpdateAllItemData(bool resetAllTicks);
    void UpdateEdgeVisibility();
    void SetItemData(int slotIndex, int dataIndex, bool resetTick);
    static void SetItemAlphaState(scroller_Item* item, float bgA, float fadeLA, float fadeRA);
    static void SetAlpha(eng::ui::Image* img, float alpha);
    eng::Routine Animate(int direction);

    static void Reflect(eng::TypeBuilder<CarouselScroller>& t);

private:
    int ToolCount() const { return static_cast<int>(toolSprites.size()); }
    eng::Object* Item(int i) const { return i < int(items.size()) ? items[size_t(i)].Get() : nullptr; }
    scroller_Item* Script(int i) const { return i < int(itemScripts.size()) ? itemScripts[size_t(i)].Get() : nullptr; }
};

// Instantiates a prefab asset ("prefab:ui/name" or a plain "prefabs/ui/name" path) under `parent`; null
// (with an error naming `who`) when it cannot be built.
eng::Object* InstantiatePrefab(const eng::AssetRef& prefab, eng::Object* parent, const std::string& who);

}  // namespace shine
