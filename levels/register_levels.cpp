/*
 * Fills the type registry with the level classes and the components that belong to them, so that a
 * level template can name them. One function does all the work: it runs three shared family
 * helpers first, then takes the registry and adds the types in blocks, one block per level number.
 * Nothing is created here and no level runs; the function only tells the registry which types
 * exist. Each class is passed as a template argument, so its header has to be included above.
 */
#include "levels/common/animator_progress.h"
#include "levels/common/drag_away.h"
#include "levels/common/drop_place.h"
#include "levels/common/glass_placement.h"
#include "levels/common/glue_patch.h"
#include "levels/common/hammer.h"
#include "levels/common/mud_pieces.h"
#include "levels/register_levels.h"
#include "levels/level01/keys.h"
#include "levels/level01/level1.h"
#include "levels/level01/level1_updated.h"
#include "levels/level02/level2.h"
#include "levels/level02/level2_updated.h"
#include "levels/level02/trash_dryer.h"
#include "levels/level03/level3.h"
#include "levels/level04/level4.h"
#include "levels/level04/level4_updated.h"
#include "levels/level05/level5.h"
#include "levels/level05/level5_updated.h"
#include "levels/level06/level6.h"
#include "levels/level07/level7.h"
#include "levels/level07/level7_updated.h"
#include "levels/level08/level8.h"
#include "levels/level09/level9.h"
#include "levels/level10/level10.h"
#include "levels/level10/trash.h"
#include "levels/level11/fan_parts.h"
#include "levels/level11/level11.h"
#include "levels/level12/level12.h"
#include "levels/level12/sofa_repairs.h"
#include "levels/level13/knife_placement.h"
#include "levels/level13/knife_sharpening.h"
#include "levels/level13/level13.h"
#include "levels/level13/nails_rust.h"
#include "levels/level13/vinegar.h"
#include "levels/level14/level14.h"
#include "levels/level14/sink_placements.h"
#include "levels/level15/device_placement.h"
#include "levels/level15/flush_button.h"
#include "levels/level15/level15.h"
#include "levels/level15/unclog.h"
#include "levels/level16/fridge_placements.h"
#include "levels/level16/fridge_taps.h"
#include "levels/level16/level16.h"
#include "levels/level16/moss_removal.h"
#include "levels/level16/mouse_killer.h"
#include "levels/level17/level17.h"
#include "levels/level17/screw_tools.h"
#include "levels/level17/wire_connect.h"
#include "levels/level18/gum_anim_player.h"
#include "levels/level18/gum_remover.h"
#include "levels/level18/level18.h"
#include "levels/level19/level19.h"
#include "levels/level19/lvl19_place_item.h"
#include "levels/level20/cover_placement.h"
#include "levels/level20/level20.h"
#include "levels/level20/part_placement.h"
#include "levels/level21/item_removal.h"
#include "levels/level21/leaf_removal.h"
#include "levels/level21/level21.h"
#include "levels/level22/cut.h"
#include "levels/level22/glass_destroy.h"
#include "levels/level22/jack_crank.h"
#include "levels/level22/leaf_remove.h"
#include "levels/level22/level22.h"
#include "levels/level22/placements.h"
#include "levels/level23/item_catch.h"
#include "levels/level23/level23.h"
#include "levels/level23/plug_driver.h"
#include "levels/level23/plug_placement.h"
#include "levels/level24/level24.h"
#include "levels/level24/propeller_placement.h"
#include "levels/level25/level25.h"
#include "levels/level25/part_placement.h"
#include "levels/level26/item_placement.h"
#include "levels/level26/level26.h"
#include "levels/level27/level27.h"
#include "levels/level27/machine_toggle.h"
#include "levels/level27/placements.h"
#include "levels/level27/tip_control.h"
#include "levels/level28/level28.h"
#include "levels/level29/level29.h"
#include "levels/level30/level30.h"
#include "levels/level30/moss_remove.h"
#include "levels/level31/level31.h"
#include "levels/level31/tap_horn.h"
#include "levels/level32/crack_remove.h"
#include "levels/level32/flag_anim.h"
#include "levels/level32/level32.h"
#include "levels/level33/beak_sfx.h"
#include "levels/level33/level33.h"
#include "levels/level34/drops.h"
#include "levels/level34/level34.h"
#include "levels/level34/lock_destroy.h"
#include "levels/level34/metal_detector.h"
#include "levels/level34/pulley.h"
#include "levels/level35/level35.h"
#include "levels/level36/level36.h"
#include "levels/level37/glass.h"
#include "levels/level37/level37.h"
#include "levels/level38/level38.h"
#include "levels/level38/tap_and_hold.h"
#include "levels/level39/level39.h"
#include "levels/level39/plastic_placement.h"
#include "levels/level40/cutter_anim.h"
#include "levels/level40/door_placement.h"
#include "levels/level40/level40.h"
#include "levels/level40/pieces.h"
#include "levels/level40/saw.h"
#include "levels/level41/level41.h"
#include "levels/level41/meteor_sfx.h"

namespace shine {

// Every class a level template may name, level by level in number order: a new level adds its lines here.
void RegisterLevelTypes() {
    // These three helpers take no arguments and run before the registry is fetched below, so each
    // has to reach the registry by itself. A type that belongs to one of these families is added
    // in its helper, not in the level blocks.
    RegisterMudPieceTypes();
    RegisterGluePatchTypes();
    RegisterDropPlaceTypes();
    // Held by reference so that the lines below add to the one shared registry. Without the
    // ampersand they would work on a copy, if the class can be copied at all.
    auto& r = eng::TypeRegistry::Instance();
    // Level1 and Level1Updated are two separate classes and each needs its own line. The same
    // pairing appears for levels 2, 4, 5 and 7, so a change to one class of a pair does not reach
    // the other through this list.
    r.Register<Level1>();
    r.Register<Level1Updated>();
    r.Register<Lvl1RemoveKey>();
    r.Register<Lvl1PlaceKeys>();
    r.Register<Lvl1TypeEffect>();

    r.Register<Level2>();
    r.Register<Level2Updated>();
    // Levels 10 and 12 have a DetectBin and an AddTrash of their own as well. They are different
    // types that differ by prefix only, so a line copied between blocks must have its number
    // changed.
    r.Register<Lvl2DetectBin>();
    r.Register<Lvl2AddTrash>();
    r.Register<Lvl2Dryer>();

    // A level may stand alone in its block. Levels 3, 6, 8, 9, 29, 35 and 36 register their level
    // class and no component of their own.
    r.Register<Level3>();

    r.Register<Level4>();
    r.Register<Level4Updated>();

    r.Register<Level5>();
    r.Register<Level5Updated>();

    r.Register<Level6>();

    r.Register<Level7>();
    r.Register<Level7Updated>();

    r.Register<Level8>();

    r.Register<Level9>();

    r.Register<Level10>();
    r.Register<Lvl10DetectBin>();
    r.Register<Lvl10AddTrash>();

    r.Register<Level11>();
    r.Register<Lvl11RemoveItem>();
    r.Register<Lvl11RemoveMud>();
    r.Register<Lvl11PlacePart>();
    r.Register<Lvl11PlaceSwitch>();

    r.Register<Level12>();
    r.Register<Lvl12DetectBin>();
    r.Register<Lvl12AddTrash>();
    r.Register<Lvl12RemoveCrumb>();
    r.Register<Lvl12PlacePatch>();

    r.Register<Level13>();
    r.Register<Lvl13RemoveRust>();
    r.Register<Lvl13RemoveNail>();
    r.Register<Lvl13AddVinegar>();
    r.Register<Lvl13SharpKnife>();
    r.Register<Lvl13AddKnife>();
    r.Register<Lvl13PlaceHandle>();
    r.Register<Lvl13PlaceNail>();

    r.Register<Level14>();
    r.Register<Lvl14PlaceSurf>();
    r.Register<Lvl14PlaceHarpic>();

    r.Register<Level15>();
    r.Register<Level15Vacume>();
    r.Register<Level15_VacumeTool>();
    // This name carries no level prefix, unlike its neighbours. A second class of the same name in
    // this namespace would clash with it, so new components do better with the prefix.
    r.Register<VerticalSwipeProgress>();
    r.Register<Lvl15FlushBtn>();
    r.Register<Lvl15PlaceVaccum>();

    r.Register<Level16>();
    r.Register<Lvl16MouseKiller>();
    r.Register<Lvl16RemoveMoss>();
    r.Register<Lvl16OpenFridge>();
    r.Register<Lvl16GrillTap>();
    r.Register<Lvl16TapToRemoveItem>();
    r.Register<Lvl16PlaceDecor>();
    r.Register<Lvl16PlaceFruit>();
    r.Register<Lvl16PlacePart>();
    r.Register<Lvl16ItemPlace>();

    r.Register<Level17>();
    r.Register<Lvl17PlaceItem>();
    // Both prefix styles, Lvl17 and Level17_, are in use within one block. The spelling is part of
    // the class name, so it has to match the class declaration exactly.
    r.Register<Level17_ScrewIn>();
    r.Register<Level17_WireConnect>();
    r.Register<Level17_ScrewController>();

    r.Register<Level18>();
    r.Register<Lvl18GumRemover>();
    r.Register<Lvl18GumAnimPlayer>();

    r.Register<Level19>();
    r.Register<Lvl19PlaceItem>();

    r.Register<Level20>();
    r.Register<Lvl20PlaceBag>();
    r.Register<Lvl20PlaceWrap>();
    r.Register<Lvl20PlacePart>();

    r.Register<Level21>();
    r.Register<Lvl21RemoveItem>();
    r.Register<Lvl21LeafRemove>();

    r.Register<Level22>();
    r.Register<Lvl22AnimPlayer>();
    r.Register<Lvl22GlassDestroy>();
    r.Register<Lvl22LeafRemove>();
    // Glass placing and glass breaking exist once each for levels 22, 32 and 37, as separate
    // types. Registering one of them does nothing for the other two.
    r.Register<Lvl22PlaceGlass>();
    r.Register<Lvl22PlaceJack>();
    r.Register<Lvl22PlaceSaw>();
    r.Register<Lvl22PlaceTyre>();
    r.Register<Lvl22RemoveTyre>();
    r.Register<Lvl22JackController>();

    r.Register<Level23>();
    r.Register<Level23_ItemCatch>();
    r.Register<Lvl23InsertPlug>();
    r.Register<Lvl23PlacePlug>();

    r.Register<Level24>();
    r.Register<Lvl24PlacePropeller>();

    r.Register<Level25>();
    r.Register<Lvl25PlacePart>();

    r.Register<Level26>();
    r.Register<Lvl26PlaceItem>();
    r.Register<Lvl26RemoveItem>();

    r.Register<Level27>();
    r.Register<Lvl27MachineToggle>();
    r.Register<Lvl27PlaceFish>();
    r.Register<Lvl27PlaceItems>();
    r.Register<Lvl27PlaceSandbag>();
    r.Register<Lvl27TipControl>();
    // Level 28 has a pump class of its own too. The two lines differ by one digit, and a wrong
    // digit would still compile, because both types are declared through the headers above.
    r.Register<Lvl27WaterPump>();

    r.Register<Level28>();
    r.Register<Lvl28WaterPump>();

    r.Register<Level29>();

    r.Register<Level30>();
    r.Register<Lvl30RemoveMoss>();

    r.Register<Level31>();
    r.Register<Lvl31TapHorn>();
    r.Register<Lvl31Welder>();

    r.Register<Level32>();
    r.Register<Lvl32FlagAnimPlay>();
    r.Register<Lvl32GlassDestroy>();
    r.Register<Lvl32PlaceGlass>();
    r.Register<Lvl32RemoveCrack>();

    r.Register<Level33>();
    r.Register<Lvl33BeakSfx>();

    r.Register<Level34>();
    r.Register<Lvl34HookPlace>();
    r.Register<Lvl34LockDestroy>();
    r.Register<Lvl34MetalDetector>();
    r.Register<Lvl34PlacePaper>();
    r.Register<Lvl34PulleyController>();

    r.Register<Level35>();

    r.Register<Level36>();

    r.Register<Level37>();
    r.Register<Lvl37GlassDestroy>();
    r.Register<Lvl37PlaceGlass>();

    r.Register<Level38>();
    // The compiler does not notice a class that is included but has no line here. When a component
    // is added to a level, check this list by hand.
    r.Register<Level38_Itempick>();
    r.Register<Level38_TapandHold>();

    r.Register<Level39>();
    r.Register<Lvl39PlacePlastic>();

    r.Register<Level40>();
    r.Register<Lvl40CutterAnim>();
    r.Register<Lvl40PlaceDoor>();
    // Level 22 has its own PlaceSaw, again a separate type.
    r.Register<Lvl40PlaceSaw>();
    r.Register<Lvl40RemoveTape>();
    r.Register<Lvl40SawCutter>();
    r.Register<Lvl40Scrapper>();

    r.Register<Level41>();
    // Level41 holds no field for this component and need not call it: it starts its own loop on
    // its first frame. Its Reflect marks Source as required and publishes PlaySfx by name, so
    // renaming either one affects the templates that use it.
    r.Register<Lvl41MeteorSfx>();
}

}  // namespace shine
