/*
 * Sizes and positions elements inside their parents. In a layout pass
 * ContentSizeFitter::BeforeLayout asks the group or text on its element how much room it needs and
 * writes that into sizeDelta. Once the element's rect is computed, the group's AfterLayout writes
 * anchors, size and position of its children through Place. PreferredSize and AfterLayout do the
 * same sums over LayoutChildren separately, so a change to spacing or padding in one needs the
 * same change in the other.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

namespace {
// Offset of a block of `size` inside `space` for alignment column/row 0, 1, 2.
float Align(float space, float size, int where) { return where == 0 ? 0 : (where == 1 ? (space - size) * 0.5f : space - size); }

// Places a child so that its top-left corner sits at (x, -y) from the parent rect's top-left.
void Place(RectTransform& c, float x, float y, float w, float h) {
    // With both anchors on one corner, sizeDelta is the plain size. y counts down here while the
    // parent's axis points up, hence the minus sign. A 100 by 40 child with pivot (0.5, 0.5) at x
    // 10, y 20 gets anchoredPosition (60, -40).
    c.anchorMin = {0, 1};
    c.anchorMax = {0, 1};
    c.sizeDelta = {w, h};
    c.anchoredPosition = {x + c.pivot.x * w, -(y + (1 - c.pivot.y) * h)};
}
}  // namespace

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    t.Field(ENG_FIELD(LayoutGroup, padding)).Field(ENG_FIELD(LayoutGroup, childAlignment));
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Object* ch : object().children()) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement has no say, so its child is still placed.
        if (auto* le = ch->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// ---- Vertical -----------------------------------------------------------------------------------

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
    t.Field(ENG_FIELD(VerticalLayoutGroup, spacing)).Field(ENG_FIELD(VerticalLayoutGroup, childControlWidth));
}

Vec2 VerticalLayoutGroup::PreferredSize() {
    auto kids = LayoutChildren();
    // Gaps go between children only: heights 30 and 40 with spacing 5 and padding 10 above and
    // below give 95.
    float h = float(padding.top + padding.bottom), w = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        h += kids[i]->sizeDelta.y + (i > 0 ? spacing : 0);
        w = std::max(w, kids[i]->sizeDelta.x);
    }
    return {w + float(padding.left + padding.right), h};
}

void VerticalLayoutGroup::AfterLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self || !enabled()) return;
    const Rect& r = self->rect();
    auto kids = LayoutChildren();
    const float innerW = r.width - float(padding.left + padding.right);
    const float innerH = r.height - float(padding.top + padding.bottom);
    float total = 0;
    for (size_t i = 0; i < kids.size(); ++i) total += kids[i]->sizeDelta.y + (i > 0 ? spacing : 0);
    // Alignment values are read three to a row: 5 gives column 2, row 1, so right edge at middle
    // height.
    const int col = int(childAlignment) % 3, row = int(childAlignment) / 3;
    // When the children are taller than the inner rect, Align goes negative for rows 1 and 2 and
    // the block sticks out at the top; row 0 overflows only downwards.
    float y = float(padding.top) + Align(innerH, total, row);
    for (RectTransform* c : kids) {
        const float w = childControlWidth ? innerW : c->sizeDelta.x;
        const float h = c->sizeDelta.y;
        Place(*c, float(padding.left) + Align(innerW, w, col), y, w, h);
        y += h + spacing;
    }
}

// ---- Grid ---------------------------------------------------------------------------------------

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field(ENG_FIELD(GridLayoutGroup, cellSize))
        .Field(ENG_FIELD(GridLayoutGroup, spacing))
        .Field(ENG_FIELD(GridLayoutGroup, constraint))
        .Field(ENG_FIELD(GridLayoutGroup, constraintCount));
}

int GridLayoutGroup::ColumnCount(int count, float innerWidth) const {
    const int k = std::max(1, constraintCount);
    switch (constraint) {
    case GridConstraint::FixedColumnCount: return k;
    // Rounded up: 7 children in 3 rows take 3 columns. Rows still fill left to right, so 4
    // children with 3 rows asked for take 2 columns and just 2 rows.
    case GridConstraint::FixedRowCount: return std::max(1, (count + k - 1) / k);
    case GridConstraint::Flexible:
    default: {
        const float step = cellSize.x + spacing.x;
        // A step of zero or less cannot divide the width, so the children go on one row.
        if (step <= 0) return std::max(1, count);
        // The last cell needs no spacing after it, so one spacing is added to the width: 320 wide,
        // cells of 100 and spacing 10 give 330 / 110 = 3. The small extra keeps float error from
        // dropping a column that fits exactly.
        return std::max(1, int(std::floor((innerWidth + spacing.x + 1e-3f) / step)));
    }
    }
}

Vec2 GridLayoutGroup::PreferredSize() {
    auto* self = GetComponent<RectTransform>();
    const int n = int(LayoutChildren().size());
    // When the fitter asks, this pass's rect is not computed yet, so Flexible wraps by the width
    // from the last computation.
    const float innerW = (self ? self->rect().width : 0) - float(padding.left + padding.right);
    // An empty group counts as one column and no rows: one cell wide, with only the padding as
    // height.
    const int cols = std::min(std::max(1, n), ColumnCount(n, innerW));
    const int rows = n > 0 ? (n + cols - 1) / cols : 0;
    const float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + float(padding.left + padding.right), h + float(padding.top + padding.bottom)};
}

void GridLayoutGroup::AfterLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self || !enabled()) return;
    const Rect& r = self->rect();
    auto kids = LayoutChildren();
    const int n = int(kids.size());
    // Without children cols would be 0 and the row count would divide by it.
    if (n == 0) return;
    const float innerW = r.width - float(padding.left + padding.right);
    const float innerH = r.height - float(padding.top + padding.bottom);
    // Capping at n keeps unused columns out of the aligned block: 2 cells of 100 with spacing 10
    // centre as 210, even where 3 would fit.
    const int cols = std::min(n, ColumnCount(n, innerW));
    const int rows = (n + cols - 1) / cols;
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const int col = int(childAlignment) % 3, row = int(childAlignment) / 3;
    const float x0 = float(padding.left) + Align(innerW, blockW, col);
    const float y0 = float(padding.top) + Align(innerH, blockH, row);
    for (int i = 0; i < n; ++i) {
        const int cx = i % cols, cy = i / cols;
        Place(*kids[size_t(i)], x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y), cellSize.x,
              cellSize.y);
    }
}

// ---- ContentSizeFitter --------------------------------------------------------------------------

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
    t.Field(ENG_FIELD(ContentSizeFitter, horizontalFit)).Field(ENG_FIELD(ContentSizeFitter, verticalFit));
}

void ContentSizeFitter::BeforeLayout() {
    auto* self = GetComponent<RectTransform>();
    auto* group = GetComponent<LayoutGroup>();
    if (!self || !enabled()) return;
    Vec2 want;
    // An enabled group wins over a Text on the same element; with neither, the size stays as it
    // is.
    if (group && group->enabled()) {
        want = group->PreferredSize();
    } else if (auto* text = GetComponent<Text>()) {
        want = {text->preferredWidth(), text->preferredHeight()};
    } else {
        return;
    }
    // This must happen before the element's rect is computed, which reads the new sizeDelta. An
    // unconstrained axis keeps its own.
    if (horizontalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize) self->SetSizeWithCurrentAnchors(1, want.y);
}

}  // namespace eng::ui
