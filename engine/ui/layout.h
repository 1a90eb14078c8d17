#pragma once
// Layout groups place their active children (those with a RectTransform and no LayoutElement ignoring
// layout): they set the children's anchors to the top-left corner, their anchoredPosition and, where they
// control it, their size. ContentSizeFitter resizes its own element to what the layout group on it needs
// (the content of a scroll view). Both run in the layout pass, parents before children.
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/ui/text.h"

namespace eng::ui {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Reflect(RecordBuilder<RectOffset>& r) {
        r.Field(ENG_FIELD(RectOffset, left)).Field(ENG_FIELD(RectOffset, right)).Field(ENG_FIELD(RectOffset, top))
            .Field(ENG_FIELD(RectOffset, bottom));
    }
};

// Called by the layout pass (parents first).
class LayoutHook {
public:
    virtual ~LayoutHook() = default;
    virtual void BeforeLayout() {}  // before this element's rect is computed
    virtual void AfterLayout() {}   // after it, before the children's
};

class LayoutGroup : public Component, public LayoutHook {
    ENG_COMPONENT(LayoutGroup, Component)
public:
    RectOffset padding;
    TextAlignment childAlignment = TextAlignment::UpperLeft;

    static void Reflect(TypeBuilder<LayoutGroup>& t);
    // Size the children need (padding included).
    virtual Vec2 PreferredSize() { return {}; }
    // Children the group places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
};

class VerticalLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(VerticalLayoutGroup, LayoutGroup)
public:
    float spacing = 0;
    bool childControlWidth = true;  // children take the inner width

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t);
    Vec2 PreferredSize() override;
    void AfterLayout() override;
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Fills rows left to right, top to bottom; the block of cells is aligned in the inner rect by
// childAlignment (a short last row starts at the block's left edge).
class GridLayoutGroup : public LayoutGroup {
    ENG_COMPONENT(GridLayoutGroup, LayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);
    Vec2 PreferredSize() override;
    void AfterLayout() override;
    // Columns for `count` children in a rect `innerWidth` wide.
    int ColumnCount(int count, float innerWidth) const;
};

enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

class ContentSizeFitter : public Component, public LayoutHook {
    ENG_COMPONENT(ContentSizeFitter, Component)
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;

    static void Reflect(TypeBuilder<ContentSizeFitter>& t);
    void BeforeLayout() override;
};

// Leaves an element out of its parent's layout group.
class LayoutElement : public Component {
    ENG_COMPONENT(LayoutElement, Component)
public:
    bool ignoreLayout = false;
    static void Reflect(TypeBuilder<LayoutElement>& t) { t.Field(ENG_FIELD(LayoutElement, ignoreLayout)); }
};

}  // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")
ENG_ENUM_NAMES(eng::ui::FitMode, "Unconstrained", "PreferredSize")
