#pragma once
// Tool variants: in some steps the player may swap the tool in hand for one of three variants from the HUD's
// popup. The HUD owns the popup, the unlocking and UI_Manager::OnToolUnlocked (the chosen slot, 0-2); this is
// the level's side, once for every level: a level states only its particulars.
//
//   ToolVariants variants_{*this, VariantStyle{...}};        // a member of the level class
//   kBrush = variants_.Add({Tools::brush1, &ToolStep2, &BrushUnlock2, ...});   // constructor
//   variants_.Subscribe();             // first frame, right after StartStep1 (stores the home positions)
//   variants_.Attach(step, kBrush);    // the step's ToolStep: popup block on arrival, teardown at the end
//   variants_.StopShowing();           // a counted step's last piece, before it finishes on the release
//
// A pick swaps the step's tool field in place (old variant out and home, new one in and armed, scratch tips
// and brush sizes, particle targets or collision triggers re-aimed, camera reframed), so the step's done
// method acts on the variant in use. The handler of OnToolUnlocked goes when the level goes. With the gate
// closed (the saved switch or the level's tools_Toggle_Lvl off) a step plays with its template tool: no
// popup, no hooks, no teardown. Nothing is caught; a set with too few tools is logged and ignored.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/save_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class CollisionActionHandler;
class LevelData;
class PlayParticlesOnCollision;

namespace steps {

// Where a variant swapped out goes.
enum class VariantMove {
    PerSlot,     // each variant has its own stored home; the outgoing one slides to local x = -home.x, then home
    SharedHome,  // one home per step (the step tool's): slides to local (-x, y, z) of it, then home
    Direct,      // moves straight to the stored home, over 0.25 s, and stays
};

enum class PopupHide {
    Delayed,    // a press hides the popup 0.55 s later (a tap leaves it), the release shows it again
    Immediate,  // a press hides it at once
};

// Which of a variant tool's camera followers a swap and the teardown switch.
enum class VariantFollower {
    Camera,  // Vorn_CameraFollow
    Pool,    // Vorn_CameraFollow_Pool (zooms with the pivot's height)
};

// When the filled popup comes in.
enum class PanelShow {
    OnOpen,     // at once, as the tool arrives
    AtRelease,  // filled and armed, in at the tool's first release
    Never,      // filled only: a pick comes from the level or the player, never from the popup in view
};

struct VariantStyle {
    VariantMove move = VariantMove::PerSlot;
    PopupHide hide = PopupHide::Delayed;
    bool gated = true;           // false: offered whatever the two switches hold
    float hideDelay = 0.55f;
    float followDelay = 0.2f;    // the incoming tool's camera follow comes on this long after it arrives
    float cameraDuration = -1;   // the framing after a swap (-1: the camera's default)
    // The move of both tools in a swap; Direct moves the outgoing one over 0.25 s.
    float swapDuration = 0.4f;
    std::optional<eng::tween::Ease> swapEase;  // none: the tweening library's default
    // The swapped-in tool's follower comes on (followDelay after its arrival) only once the swap's camera
    // move has ended: a follower stops camera moves it did not start, so a 1 s framing would be cut.
    bool followAfterFraming = false;
    VariantFollower follower = VariantFollower::Camera;
    PanelShow show = PanelShow::OnOpen;
    bool hideOnClose = false;  // the step's end also takes the popup out
    // An outgoing tool whose slot is unknown (no pick before) goes to the stored home of the slot that holds
    // it, and stays out of view when no slot does; never back to the place in view it left.
    bool homeByTool = false;
    // The last pick is kept per step, and written only when it swapped: a pick made in an earlier step never
    // hides this step's first pick nor names the home of a tool that is not the outgoing one.
    bool indexPerStep = false;

    // Levels 22, 24 and 25: per-slot homes, delayed hide, framing after a swap over 0.5 s, 0.4 s swaps
    // with the library's default ease, the last pick kept per step.
    static VariantStyle Protocol() {
        VariantStyle v;
        v.cameraDuration = 0.5f;
        v.followAfterFraming = true;
        v.homeByTool = true;
        v.indexPerStep = true;
        return v;
    }
    // Levels 26 to 29: as Protocol with the camera's default framing of 1 s. Level 27 moves SharedHome with
    // the Immediate hide; level 28 switches the pool followers.
    static VariantStyle Selection() {
        VariantStyle v = Protocol();
        v.cameraDuration = -1;
        return v;
    }
};

// One step that offers variants. The pointers name fields of the level, which outlive the machinery.
struct VariantSlot {
    Tools kind = Tools::scraper1;
    eng::Ref<BasicDrag>* tool = nullptr;            // ToolStepN: each swap writes the chosen variant here
    const UnlockScratchToolData* scratch = nullptr;  // the set of a scratching step, or
    const UnlockToolData* plain = nullptr;           // the set of a step without scratch surfaces
    float targetX = 0;                              // local x where a chosen variant stops
    const ZoomPos* zoom = nullptr;                  // framing after a swap (ZoomStepN); null: the camera stays
    std::vector<eng::Ref<PlayParticlesOnCollision>>* particles = nullptr;  // Target = the pick's tip
    std::vector<eng::Ref<CollisionActionHandler>>* triggers = nullptr;     // triggerObject = the pick's detect_obj
    bool passStatus = false;                        // LoadToolSel gets the set's toolStatus
    std::function<bool()> current;                  // a kind offered in two steps: true while this one is on
    std::function<void(int slot)> onSwap;           // the level's own extras after a swap
};

class ToolVariants {
public:
    explicit ToolVariants(LevelData& level, VariantStyle style = {});
    ~ToolVariants();
    ToolVariants(const ToolVariants&) = delete;
    ToolVariants& operator=(const ToolVariants&) = delete;

    // A step that offers variants; returns its number for the calls below.
    int Add(VariantSlot slot);

    // First frame: ToolUnlocked on UI_Manager::OnToolUnlocked (not gated), then StorePositions.
    void Subscribe();
    // The home of every variant (PerSlot) or of each step's tool (SharedHome, Direct): their places now.
    void StorePositions();

    // The popup block, when the step's tool has arrived (gated): hooks on the tool, LoadToolSel (which may
    // report slot 0 at once), canShowSelection, a pending delayed hide cancelled, popup in.
    void Open(int slot);
    // The end of the choice, in the step's done method (gated): canShowSelection off, one pair of hooks off
    // every tool of the set, their camera follows off. The popup stays where the last press left it, but
    // picks made on it are ignored until the next Open.
    void Close(int slot);
    // Adds Open and Close to a step's onArrive / onTeardown (after what is there already).
    void Attach(ToolStep& step, int slot);
    // The last piece of a counted step is done: the finishing release must not bring the popup back.
    void StopShowing() { setCanShowSelection(false); }

    // Handlers, public for the level's own calls (a level may hide the popup after its last step).
    void ToolUnlocked(int i);
    void HideSelection();
    void ShowSelection();

    bool canShowSelection() const { return canShow_; }
    int openSlot() const { return open_; }  // the step whose choice is open, -1 between steps
    void setCanShowSelection(bool on);
    bool gateOpen() const;
    VariantStyle& style() { return style_; }

    int lastIndex = -1;  // the slot of the last pick handled, level-wide; a level may reset it per step
    // The slot in use in step `slot` by its last swap (indexPerStep), -1 before one.
    int stepIndex(int slot) const { return picked_.at(static_cast<size_t>(slot)); }
    // Runs first on every report that is not the slot last acted on, whatever the kind (a level's own record).
    std::function<void(int slot)> onReport;

    const VariantSlot& slot(int i) const { return slots_.at(static_cast<size_t>(i)); }
    const std::array<eng::Vec3, 3>& homes(int i) const { return homes_.at(static_cast<size_t>(i)); }

private:
    const std::vector<eng::Ref<BasicDrag>>* ToolList(const VariantSlot& s) const;
    int FindSlot(int kind) const;
    void MoveToolLogic(int slot, int newIndex, int oldIndex);
    void Hook(BasicDrag* tool);
    void Unhook(BasicDrag* tool);
    void Follow(BasicDrag* tool, bool on) const;
    bool HasFollower(const BasicDrag* tool) const;
    eng::Vec3 OutgoingHome(int slot, const BasicDrag* old, int oldIndex, bool& stays) const;

    LevelData* level_;
    VariantStyle style_;
    std::vector<VariantSlot> slots_;
    std::vector<std::array<eng::Vec3, 3>> homes_;
    std::vector<int> picked_;  // per step (indexPerStep)
    eng::tween::Tween hideDelayTween_;
    bool canShow_ = false;
    bool subscribed_ = false;
    int open_ = -1;
};

}  // namespace steps
}  // namespace shine
