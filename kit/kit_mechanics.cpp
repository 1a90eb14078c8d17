/*
 * Enters the kit's mechanic components in the engine's shared type registry in one pass, guarded
 * so that a repeated call changes nothing.
 */
#include "kit/kit_mechanics.h"

#include "engine/core/reflect.h"
#include "kit/actions.h"
#include "kit/drag_clamps.h"
#include "kit/movers.h"
#include "kit/placement.h"
#include "kit/rope/curtains.h"
#include "kit/rope/pipes.h"
#include "kit/rope/tape.h"
#include "kit/sticker_fold.h"
#include "kit/sticky_pull.h"
#include "kit/tool_addons.h"
#include "kit/wiper_welder.h"

namespace shine {

void RegisterKitMechanicsTypes() {
    auto& r = eng::TypeRegistry::Instance();
    // One type stands for the whole list: if Vorn_Fold is already known, everything below is
    // skipped. It must therefore stay registered here and must not be registered elsewhere
    // beforehand, or the other types would be left out.
    if (r.Find("Vorn_Fold")) return;
    // Tool add-ons, clamps and rotation.
    r.Register<Vorn_Animator>();
    r.Register<Vorn_AnimControl>();
    r.Register<Vorn_Audio>();
    // Implemented in kit/movers.cpp, although it is listed with the tool add-ons.
    r.Register<SpriteAnim>();
    r.Register<Vorn_SpriteAnim>();
    r.Register<Vorn_SpriteChange>();
    r.Register<Vorn_Clamp>();
    r.Register<Vorn_Clamp_Dynamic>();
    // Only the two concrete rotators are listed; their base ToolRotateBase has pure virtual
    // methods and cannot be instantiated.
    r.Register<Vorn_ToolRotate>();
    r.Register<Vorn_ToolRotate_Dynamic>();
    r.Register<Vorn_Flip>();
    r.Register<Vorn_Disc>();
    // Peel, pull, wiper and welder.
    r.Register<Vorn_Fold>();
    r.Register<Vorn_Sticky>();
    r.Register<Vorn_Viper>();
    r.Register<Vorn_Welder>();
    // Ropes, pipes, wires, tape and curtains.
    r.Register<StretchyPipe>();
    r.Register<StretchyWire>();
    r.Register<StaticFixedPipe>();
    r.Register<BonePipeController>();
    r.Register<PipeBoneFollow>();
    r.Register<PipeBoneMatcher>();
    r.Register<TapeController>();
    r.Register<CurtainDrag>();
    r.Register<CurtainCamera>();
    r.Register<CurtainPendulumBone>();
    // Movers.
    r.Register<DragInputController>();
    r.Register<Dragger>();
    r.Register<SmoothFollow>();
    r.Register<WaypointFollower>();
    r.Register<RotationSync>();
    // Placement and actions.
    r.Register<PlaceItem>();
    r.Register<LvlDetectBin>();
    r.Register<LvlAddTrash>();
    r.Register<ActionOnTap>();
    r.Register<ActionOnPress>();
    r.Register<ActionOnCol>();
    r.Register<ActionOnTriggerStay>();
    r.Register<HoldStep>();
    r.Register<LevelGlue>();
    r.Register<VibrationImpact>();
    r.Register<DestroyObj>();
    r.Register<EnableMainBtns>();
}

}  // namespace shine
