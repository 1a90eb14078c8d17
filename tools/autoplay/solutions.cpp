// Solution tables: how the scripted player plays each level, one row per step in play order. Paths are
// relative to the level's root object in its template.
#include <map>

#include "tools/autoplay/player.h"

namespace shine::autoplay {

// Turns each level's play-through into data: small builders fill in a StepPlan, Table() lists the
// plans per level, and FindSolution hands one level's list to the caller. A builder sets just the
// fields its kind of step uses and leaves the rest at StepPlan's defaults, so plans can be nested
// in Chain or wrapped by PanelOnRelease. Nothing here checks a path or touches the game, so a
// renamed template object shows up when the level is played and not when this compiles. Tool
// strings holding several paths joined by '|' are stored whole, with no builder splitting them.
StepPlan Sweep(std::string tool, std::vector<std::string> surfaces, float lane) {
    StepPlan p;
    p.prim = Prim::Sweep;
    p.tool = std::move(tool);
    // The tool child to steer by is named "Tip" for sweeps, while Visit uses "Head". A tool moved
    // from a sweep row to a visit row therefore needs the other child in its template.
    p.tip = "Tip";
    // Several surfaces may share one plan, which keeps them in one row when the game reports them
    // as one step. Level16's Brush3 row, for example, lists the shelf's grime and the crisper's
    // grime together.
    p.targets = std::move(surfaces);
    // Lane is tuned per surface in the table: 0.45 on big ones such as Level26's bed, 0.1 on
    // Level4's glue line. Calls that leave it out take the default declared with the function in
    // player.h.
    p.lane = lane;
    return p;
}
StepPlan Visit(std::string tool, std::string pieces) {
    StepPlan p;
    p.prim = Prim::Visit;
    p.tool = std::move(tool);
    // Visits go by the tool's "Head" child, and the name is fixed here. A visiting tool without
    // such a child can't be described through this builder unless tip is overwritten on the
    // returned plan.
    p.tip = "Head";
    p.targets = {std::move(pieces)};
    return p;
}
StepPlan DragTo(std::string items, std::string dest) {
    StepPlan p;
    p.prim = Prim::DragTo;
    p.targets = {std::move(items)};
    p.dest = std::move(dest);
    return p;
}
StepPlan Tap(std::string target) {
    StepPlan p;
    p.prim = Prim::Tap;
    p.targets = {std::move(target)};
    return p;
}
// A press on an object, or on no particular object when the target is empty. It differs from
// HoldOn in that no tool is carried to the place first.
StepPlan Hold(std::string target) {
    StepPlan p;
    p.prim = Prim::Hold;
    // Without this test an empty target would become a list holding one empty path, which is not
    // the same as an empty list. HoldFor(1.6f) in Level17 depends on it: the hold there is
    // anywhere on the screen.
    if (!target.empty()) p.targets = {std::move(target)};
    // Zero marks a hold with no set length. It is written out so that the result does not depend
    // on the default in StepPlan, and HoldFor replaces it with a real duration.
    p.seconds = 0;
    return p;
}
// The duration comes first so that the target can be left out, as in HoldFor(1.6f). Level27 gives
// both, HoldFor(0.3f, "Pump3/Motor/Handle"), for a short press on a named object.
StepPlan HoldFor(float seconds, std::string target) {
    StepPlan p = Hold(std::move(target));
    // Has to come after the call to Hold, which sets seconds to 0; the other way round the
    // duration would be lost.
    p.seconds = seconds;
    return p;
}

// The stroke is a vector, so its signs give the direction and its size the distance. Positive y is
// up: Level29 pulls its clog up with {0, 0.8}, and Level27 works its pumps downwards with {0,
// -2.5}. Level39 swipes its two curtains opposite ways with {-3, 0} and {3, 0}.
StepPlan Swipe(std::string target, eng::Vec2 stroke) {
    StepPlan p;
    p.prim = Prim::Swipe;
    p.targets = {std::move(target)};
    p.swipe = stroke;
    return p;
}
// Returns an untouched StepPlan, so what a waiting row does is decided by the defaults in
// player.h; changing the default prim there changes these rows too. The table uses it where a row
// must exist to keep the later ones in position but the player has nothing to do, as in Level28's
// refill.
StepPlan Wait() { return StepPlan{}; }
// Joins several actions into one row, for steps where the game reports once after more than one
// gesture. Splitting such a chain into rows would shift the rows after it away from the steps they
// belong to. The order of the parts is the order of play, so a part that needs the result of
// another has to come later in the list.
StepPlan Chain(std::vector<StepPlan> parts) {
    StepPlan p;
    p.prim = Prim::Chain;
    // The parts are whole plans with their own prim, tool and targets. The outer plan keeps its
    // defaults for those fields, so code that reads a tool or target has to look inside the chain.
    p.chain = std::move(parts);
    return p;
}
StepPlan Crank(std::string handle, std::string pivot, float turnsPerSecond) {
    StepPlan p;
    p.prim = Prim::Crank;
    p.targets = {std::move(handle)};
    p.pivot = std::move(pivot);
    p.turnsPerSecond = turnsPerSecond;
    return p;
}
// Combines a tool with a hold: the tool is taken to the target and kept there for the given
// seconds. The times in the table run from 0.1 for setting a screwdriver on a screw to 3 for
// Level22's saw and Level38's dryer.
StepPlan HoldOn(std::string tool, std::string target, float seconds, std::string tip) {
    StepPlan p;
    p.prim = Prim::HoldOn;
    p.tool = std::move(tool);
    // Unlike in Sweep and Visit, the tip is a parameter here, so a tool with another child name
    // can be used. The table's own calls stop after seconds and take the default.
    p.tip = std::move(tip);
    p.targets = {std::move(target)};
    p.seconds = seconds;
    return p;
}
// Wraps a finished plan and returns it with one flag set, leaving its prim, tool and targets as
// they were. The argument is a copy, so a plan kept in a variable by the caller stays unflagged.
// On a Chain it would mark the outer plan and not the parts.
StepPlan PanelOnRelease(StepPlan p) {
    p.panelOnRelease = true;
    return p;
}

namespace {

// Holds the one copy of the solutions. Each entry repeats its key as the first member, and the two
// must be kept equal by hand. Entries are assigned through t[...], so a second entry with the same
// key would silently replace the first. The order of the entries is free because the map sorts
// them, but the order of rows inside an entry is the order of play.
const std::map<std::string, Solution>& Table() {
    // A function-local static is built on the first call and just once, even if threads race to
    // it, and later calls return the same object. Building it on demand also avoids relying on the
    // initialization order of globals in other source files.
    static const std::map<std::string, Solution> table = [] {
        std::map<std::string, Solution> t;
        // Nine rows. "Level1Updated" and "Level1" are separate keys with different objects and
        // steps, so a change to one does not reach the other. The sweeps here give no lane and
        // take the default. Cloth and Cloth2 are two objects, used in the second and the eighth
        // row.
        t["Level1Updated"] = {"Level1Updated",
                              {DragTo("Trash/*", "Dustbin/Mouth"), Sweep("Tools/Cloth", {"Keyboard/Dust"}),
                               Visit("Tools/Scraper", "Keyboard/Mud/*"), Sweep("Tools/Brush", {"Keyboard/Stain"}),
                               Visit("Tools/Picker", "Keyboard/Keys/*"), Sweep("Tools/FoamBottle", {"Keyboard/Foam"}),
                               Sweep("Tools/Sponge", {"Keyboard/Mix"}), Sweep("Tools/Cloth2", {"Keyboard/Shine"}),
                               Hold("KeysPlacer")}};
        // Ten rows. The tub takes two of them: the bottle is tapped first, and then Tub/Shake is
        // held with no set length. The closing hold is on "KeyPlacer", where Level1Updated has
        // "KeysPlacer", so the last rows can't be copied between the two entries.
        t["Level1"] = {"Level1",
                       {Visit("Tools/Blower", "Keyboard/Leaves/*"), Visit("Tools/Scraper", "Keyboard/Mud/*"),
                        Sweep("Tools/Brush", {"Keyboard/Dirt"}), Visit("Tools/Hook", "Keyboard/Keys/*"),
                        Tap("Tub/Bottle"), Hold("Tub/Shake"), Sweep("Tools/Cloth", {"Keyboard/Fungus"}),
                        Sweep("Tools/Foam", {"Keyboard/Foam"}), Sweep("Tools/Cloth2", {"Keyboard/FoamWipe"}),
                        Hold("KeyPlacer")}};
        // Six rows. After the scraper, each sweep names three tools in one string, numbered 0 to 2
        // and joined by '|'. The bar is part of the data: the builder stores the whole string as a
        // single tool value.
        t["Level3"] = {"Level3",
                       {Visit("Tools/Scraper", "Ball/Mud/*"),
                        Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Ball/MudLayer"}, 0.3f),
                        Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Ball/Foam"}, 0.3f),
                        Sweep("Tools/Mixer0|Tools/Mixer1|Tools/Mixer2", {"Ball/FoamWork"}, 0.3f),
                        Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Ball/Lather"}, 0.3f),
                        Sweep("Tools/Cloth0|Tools/Cloth1|Tools/Cloth2", {"Ball/Shine"}, 0.3f)}};
        // Nine rows. Work starts in View1 with the webs, moves to View2 for four sweeps and
        // returns to View1 for the last three. The two brush rows use a lane of 0.2, the other
        // sweeps 0.25. The second brush sits under Dip and not under Tools, so its path differs
        // from the first one's in more than the name.
        t["Level2Updated"] = {"Level2Updated",
                              {DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), Sweep("Tools/Duster", {"View1/Webs"}, 0.25f),
                               Sweep("Tools/Duster2", {"View2/Dust"}, 0.25f), Sweep("Tools/Spray", {"View2/Foam"}, 0.25f),
                               Sweep("Tools/Brush", {"View2/Scuffs"}, 0.2f),
                               Sweep("Tools/Cloth", {"View2/FoamWipe"}, 0.25f), Sweep("Dip/Brush", {"View1/Grime"}, 0.2f),
                               Sweep("Tools/Cloth2", {"View1/Stains"}, 0.25f), Sweep("Tools/Polish", {"View1/Dull"}, 0.25f)}};
        // Ten rows, with the tool choices lettered A to C instead of numbered. The dryer's
        // surface, Chair2/FoamE/Wet, is a child of the FoamE surface brushed two rows earlier, so
        // renaming or moving FoamE breaks both rows.
        t["Level2"] = {"Level2",
                       {DragTo("Trash/*", "BinRoot/Dustbin/Mouth"),
                        Sweep("Tools/DusterA|Tools/DusterB|Tools/DusterC", {"Chair1/Webs"}, 0.25f),
                        Sweep("Tools/DusterBackA|Tools/DusterBackB|Tools/DusterBackC", {"Chair2/Dust"}, 0.25f),
                        Sweep("Tools/Spray", {"Chair2/FoamR"}, 0.25f),
                        Sweep("Tools/BrushA|Tools/BrushB|Tools/BrushC", {"Chair2/FoamE"}, 0.25f),
                        Sweep("Tools/ClothA|Tools/ClothB|Tools/ClothC", {"Chair2/Stains"}, 0.25f),
                        Sweep("Tools/Dryer", {"Chair2/FoamE/Wet"}, 0.3f), Sweep("Dip/Brush", {"Chair1/Grime"}, 0.2f),
                        Sweep("Tools/Cloth9", {"Chair1/SolutionE"}, 0.25f), Sweep("Tools/Polish", {"Chair1/Dull"}, 0.25f)}};
        // Eight rows. Glue and patch are dragged onto the boot as objects, the glue first, whereas
        // the plain Level4 draws its glue with a sweep. The creamer is nested in its holder, and
        // its path has to include CreamHolder.
        t["Level4Updated"] = {"Level4Updated",
                              {Sweep("Tools/Duster", {"Boot/Dust"}, 0.3f), Sweep("Tools/Shower", {"Boot/Mud"}, 0.3f),
                               Sweep("Tools/Scrub", {"Boot/Stains"}, 0.3f), Sweep("Tools/Sponge", {"Boot/Marks"}, 0.3f),
                               DragTo("Tools/Glue", "Boot/Seam"), DragTo("Tools/Patch", "Boot/TearPlace"),
                               Sweep("Tools/CreamHolder/Creamer", {"Boot/Cream"}, 0.3f),
                               Sweep("Tools/Buff", {"Boot/Shine"}, 0.3f)}};
        // Eight rows. The glue line is swept with a lane of 0.1, a third of the 0.3 used on the
        // boot's other surfaces. The heel is dragged into place in the row straight after the
        // glue, and the polish follows it.
        t["Level4"] = {"Level4",
                       {Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Boot/Mould"}, 0.3f),
                        Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Boot/Foam"}, 0.3f),
                        Sweep("Tools/Mixer0|Tools/Mixer1|Tools/Mixer2", {"Boot/Mix"}, 0.3f),
                        Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Boot/MixE"}, 0.3f),
                        Sweep("Tools/Tube", {"Boot/GlueLine"}, 0.1f), DragTo("Tools/Heel", "Boot/HeelPlace"),
                        Sweep("Tools/Dauber", {"Boot/Polish"}, 0.3f),
                        Sweep("Tools/Cloth0|Tools/Cloth1|Tools/Cloth2", {"Boot/Buff"}, 0.3f)}};
        // Seven rows. The scraper row is a Visit because the mud is separate pieces under
        // Trophy/Mud; the dust, stains and foam are single surfaces and are swept.
        t["Level5Updated"] = {"Level5Updated",
                              {Sweep("Tools/Duster", {"Trophy/Webs"}, 0.3f), Visit("Tools/Scraper", "Trophy/Mud/*"),
                               Sweep("Tools/Shower", {"Trophy/Dust"}, 0.3f), Sweep("Tools/Brush", {"Trophy/Stains"}, 0.3f),
                               Sweep("Tools/Foam", {"Trophy/Foam"}, 0.3f), Sweep("Tools/Rinse", {"Trophy/FoamErase"}, 0.3f),
                               Sweep("Tools/Cloth", {"Trophy/Shine"}, 0.3f)}};
        // Eight rows, one more than Level5Updated: brushing is split in two here, with BrushA on
        // MudRestore and then BrushB on MudErase. Foam and its rinse are likewise two surfaces,
        // FoamRestore and FoamErase, each with its own tools. The scraper's visit also names three
        // tools, so joined names are not limited to sweeps.
        t["Level5"] = {"Level5",
                       {Sweep("Tools/Duster0|Tools/Duster1|Tools/Duster2", {"Trophy/Webs"}, 0.3f),
                        Visit("Tools/Scraper0|Tools/Scraper1|Tools/Scraper2", "Trophy/Mud/*"),
                        Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Trophy/Dust"}, 0.3f),
                        Sweep("Tools/BrushA0|Tools/BrushA1|Tools/BrushA2", {"Trophy/MudRestore"}, 0.3f),
                        Sweep("Tools/BrushB0|Tools/BrushB1|Tools/BrushB2", {"Trophy/MudErase"}, 0.3f),
                        Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Trophy/FoamRestore"}, 0.3f),
                        Sweep("Tools/ShowerB0|Tools/ShowerB1|Tools/ShowerB2", {"Trophy/FoamErase"}, 0.3f),
                        Sweep("Tools/Cloth0|Tools/Cloth1|Tools/Cloth2", {"Trophy/Shine"}, 0.3f)}};
        // Eight rows, each with three joined tool names. The numbers run 0, 1, 2 in each string,
        // and the surface is the same whichever tool is used, so one row covers the three choices.
        t["Level6"] = {"Level6",
                       {Visit("Tools/Scraper0|Tools/Scraper1|Tools/Scraper2", "Trainer/Mud/*"),
                        Sweep("Tools/Duster0|Tools/Duster1|Tools/Duster2", {"Trainer/Crumbs"}, 0.3f),
                        Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Trainer/Dirt"}, 0.3f),
                        Sweep("Tools/Hose0|Tools/Hose1|Tools/Hose2", {"Trainer/Grime"}, 0.3f),
                        Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Trainer/Foam"}, 0.3f),
                        Sweep("Tools/Mixer0|Tools/Mixer1|Tools/Mixer2", {"Trainer/Lather"}, 0.3f),
                        Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Trainer/Rinse"}, 0.3f),
                        Sweep("Tools/Sponge0|Tools/Sponge1|Tools/Sponge2", {"Trainer/Wet"}, 0.3f)}};
        t["Level12"] = {"Level12",
                        {Sweep("Tools/Brush", {"View1/Dust"}, 0.25f), DragTo("View1/Trash/*", "BinRoot/Dustbin/Mouth"),
                         Visit("Tools/Spray", "View1/Roaches/*"), Visit("Tools/Vacuum", "View2/Crumbs/*"),
                         Visit("Tools/GlueTube", "View2/GluePoints/*"), DragTo("PatchHolder/*", "View2/PatchPlaces/*"),
                         Sweep("Tools/Foam", {"View1/Foam"}, 0.25f), Sweep("Tools/Scrub", {"View1/Lather"}, 0.25f),
                         Sweep("Tools/Shower", {"View1/LatherErase"}, 0.25f), Sweep("Tools/Dryer", {"View1/Wet"}, 0.25f),
                         Sweep("Polish/Cloth", {"View1/Shine"}, 0.25f)}};
        // Ten rows. Each tool hangs under a rail of its own, as in Tools/BrushRail/Brush, and the
        // path must spell out the rail. Trash and Roaches lie directly under the level root, while
        // the glue spots, holes and paint of the last three rows are under Back.
        t["Level10"] = {"Level10",
                        {Sweep("Tools/BrushRail/Brush", {"Machine/Dust"}, 0.3f), DragTo("Trash/*", "BinRoot/Dustbin/Mouth"),
                         Visit("Tools/SprayRail/Spray", "Roaches/*"),
                         Sweep("Tools/BlowerRail/Blower", {"Machine/PanelDust"}, 0.25f),
                         Sweep("Tools/FoamerRail/Foamer", {"Machine/Foam"}, 0.3f),
                         Sweep("Tools/ShowerRail/Shower", {"Machine/FoamOff"}, 0.3f),
                         Sweep("Tools/WiperRail/Wiper", {"Machine/Smudge"}, 0.25f),
                         Visit("Tools/GlueRail/GlueTube", "Back/Glue/Spots/*"),
                         DragTo("PatchRail/Holder/*", "Back/Holes/*"),
                         Sweep("Tools/RollerRail/Roller", {"Back/Paint"}, 0.3f)}};
        // Six sweeps with the same lane, 0.35, the first three in View1 and the last three in
        // View2. The foam surface is one level deeper than its neighbours, at
        // View1/FoamLayer/Foam.
        t["Level8"] = {"Level8",
                       {Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"View1/Footprints"}, 0.35f),
                        Sweep("Tools/Wiper0|Tools/Wiper1|Tools/Wiper2", {"View1/MuddyWater"}, 0.35f),
                        Sweep("Tools/Foamer0|Tools/Foamer1|Tools/Foamer2", {"View1/FoamLayer/Foam"}, 0.35f),
                        Sweep("Tools/Scrubber0|Tools/Scrubber1|Tools/Scrubber2", {"View2/GrimeFoam"}, 0.35f),
                        Sweep("Tools/Rinse0|Tools/Rinse1|Tools/Rinse2", {"View2/Soap"}, 0.35f),
                        Sweep("Tools/Dryer0|Tools/Dryer1|Tools/Dryer2", {"View2/Water"}, 0.35f)}};
        // Ten sweeps. The lane narrows with the painted parts at the end: 0.3 up to the white
        // background, 0.25 for the border, and 0.2 for the symbol and the stand. The overspray
        // surface is a child of Sign/AfterPaint, and its row comes after the roller's.
        t["Level9"] = {"Level9",
                       {Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Sign/Dirt"}, 0.3f),
                        Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Sign/FoamLayer"}, 0.3f),
                        Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Sign/FoamLayer3"}, 0.3f),
                        Sweep("Tools/Grinder", {"Sign/Rust"}, 0.3f), Sweep("Tools/Roller", {"Sign/PaintApplyLayer"}, 0.3f),
                        Sweep("Tools/Cloth0|Tools/Cloth1|Tools/Cloth2", {"Sign/AfterPaint/Overspray"}, 0.3f),
                        Sweep("Tools/Paint0|Tools/Paint1|Tools/Paint2", {"Sign/WhiteBgToPaint"}, 0.3f),
                        Sweep("Tools/BorderBrush", {"Sign/RedBorder"}, 0.25f), Sweep("Tools/SymbolBrush", {"Sign/Symbol"}, 0.2f),
                        Sweep("Tools/StandBrush", {"Sign/StandToPaint"}, 0.2f)}};
        // Six rows, the short form of the helmet: scrape, wash, brush, foam, rinse and shine. The
        // plain Level7 adds a second brushing, a glue drag and a sponge, and keeps its foam under
        // another parent.
        t["Level7Updated"] = {"Level7Updated",
                              {Visit("Tools/Scraper", "Helmet/Mud/*"), Sweep("Tools/Shower", {"Helmet/Dust"}, 0.3f),
                               Sweep("Tools/Brush", {"Helmet/WetMud"}, 0.3f), Sweep("Tools/Foam", {"Helmet/Foam"}, 0.3f),
                               Sweep("Tools/Rinse", {"Helmet/FoamErase"}, 0.3f),
                               Sweep("Tools/Cloth", {"Helmet/Shine"}, 0.3f)}};
        // Nine rows. Tools/Brush2 is a second brush with a row of its own, not one of three joined
        // choices as "Brush2" is in Level3. The foam is swept at FoamCols/Foam, outside Helmet,
        // while the two rows after it work inside Helmet/FoamMix. The glue bottle is dragged to a
        // spot under GlueCols7.
        t["Level7"] = {"Level7",
                       {Visit("Tools/Scraper0|Tools/Scraper1|Tools/Scraper2", "Helmet/Mud/*"),
                        Sweep("Tools/Shower", {"Helmet/Dust"}, 0.3f), Sweep("Tools/Brush", {"Helmet/WetMud"}, 0.3f),
                        Sweep("Tools/Foam", {"FoamCols/Foam"}, 0.3f),
                        Sweep("Tools/Brush2", {"Helmet/FoamMix/FoamWork"}, 0.3f),
                        Sweep("Tools/Rinse", {"Helmet/FoamMix/Lather"}, 0.3f),
                        DragTo("Tools/GlueRack/GlueBottle", "GlueCols7/GlueSpot"),
                        Sweep("Tools/Sponge", {"Helmet/Stains"}, 0.3f), Sweep("Tools/Cloth", {"Helmet/Shine"}, 0.3f)}};
        // Thirteen rows. A run of five (scraper, brush, shower, blower, polish) is played in View2
        // and then again in View1 with the tools whose names end in 2. The surfaces have the same
        // names in both views, so the view prefix is what tells the rows apart.
        t["Level11"] = {"Level11",
                        {Sweep("Tools/Cloth", {"View1/Dust"}, 0.3f), Tap("View1/Items/*"),
                         Visit("Tools/Scraper", "View2/Mud/*"), Sweep("Tools/Brush", {"View2/Foam"}, 0.3f),
                         Sweep("Tools/Shower", {"View2/FoamErase"}, 0.3f), Sweep("Tools/Blower", {"View2/Wet"}, 0.3f),
                         Sweep("Tools/Polish", {"View2/Shine"}, 0.3f), Visit("Tools/Scraper2", "View1/Mud/*"),
                         Sweep("Tools/Brush2", {"View1/Foam"}, 0.3f), Sweep("Tools/Shower2", {"View1/FoamErase"}, 0.3f),
                         Sweep("Tools/Blower2", {"View1/Wet"}, 0.3f), Sweep("Tools/Polish2", {"View1/Shine"}, 0.3f),
                         DragTo("PartsHolder/*", "PartsTarget/*")}};
        // The knife: the blade is pulled out of the jar at the start of the brushing row (step 4 is reported
        // when the soak begins).
        t["Level13"] = {"Level13",
                        {Visit("View1/Tools/ScrubberRig/Scrubber", "View1/Rust/*"),
                         Chain({Swipe("View1/Handle/Nails/*", {0, 0.7f}), DragTo("View1/Handle", "View1/HandleTarget")}),
                         DragTo("View2/BladeRig/BareBlade", "View2/JarMouth"),
                         Chain({DragTo("View2/BottleRig/Bottle", "View2/BottleTarget"), Hold("View2/BottleRig/Bottle")}),
                         Chain({Tap("View2/Jar/KnifeInJar"), Sweep("View1/Tools/BrushRig/Brush", {"View1/Knife/Grime"}, 0.12f)}),
                         Sweep("View1/Tools/ShowerRig/Shower", {"View1/Knife/MixE"}, 0.12f),
                         Sweep("View1/Tools/ClothRig/Cloth", {"View1/Knife/Polish"}, 0.12f),
                         Chain({DragTo("View3/BladeRig/Blade", "View3/Whetstone/Top"), Swipe("View3/Whetstone", {1.2f, 0})}),
                         DragTo("View1/NewHandle", "View1/Seat"),
                         DragTo("View1/Holes/TrayRig/NailTray/*", "View1/Holes/Slots/*")}};
        // The sink: the packet and the bottle are placed as they touch their targets, and each then plays its
        // own scene (the packet's step ends 5.5 s later, the bottle's as it leaves).
        t["Level14"] = {"Level14",
                        {Tap("View1/Plug"), DragTo("View1/Trash/*", "BinRoot/Dustbin/Mouth"),
                         Sweep("View1/Tools/SpongeRig/Sponge", {"View1/Sink/Grime"}, 0.3f),
                         DragTo("View2/PacketRig/Packet", "View2/SurfCol"),
                         Sweep("View2/Tools/BrushRig/Brush", {"View2/Basin/Grime"}, 0.3f),
                         Sweep("View2/Tools/ClothRig/Cloth", {"View2/Basin/YellowFoam"}, 0.3f),
                         DragTo("View2/BottleRig/Bottle", "View2/HarpicCol"),
                         Sweep("View2/Tools/Brush2Rig/Brush2", {"View2/Basin/Scale"}, 0.3f),
                         Sweep("View2/Tools/ShowerRig/Shower", {"View2/Basin/Suds"}, 0.3f),
                         Sweep("View1/Tools/TapBrushRig/TapBrush", {"View1/Sink/TapScale"}, 0.12f),
                         Sweep("View1/Tools/ScrubberRig/Scrubber", {"View1/Sink/CounterStains"}, 0.3f),
                         Sweep("View1/Tools/WiperRig/Wiper", {"View1/Sink/Drips"}, 0.3f)}};
        // The toilet: both rubbish steps are one row (they report once); the plunger is placed, then swiped.
        t["Level15"] = {"Level15",
                        {Chain({DragTo("View1/Trash/*", "View1/BinRoot/Dustbin/Mouth"),
                                DragTo("View2/Trash/*", "View2/BinRoot/Dustbin/Mouth")}),
                         Tap("View2/Toilet/Lid"),
                         Sweep("View1/Tools/SprayRig/Spray", {"View1/FloorSpray"}, 0.25f),
                         Sweep("View1/Tools/BrushRig/Brush", {"View1/FloorFoam"}, 0.25f),
                         Sweep("View1/Tools/ShowerRig/Shower", {"View1/FloorRinse"}, 0.25f),
                         Chain({DragTo("View2/PlungerRig/Plunger", "View2/Toilet/BowlSpot"),
                                Swipe("View2/Toilet/PlacedPlunger", {0, 0.8f})}),
                         Sweep("View2/BrushRig/BowlBrush", {"View2/Toilet/BowlStain"}, 0.12f),
                         Tap("View2/Toilet/FlushButton"),
                         Sweep("View1/Tools/FoamRig/Foam", {"View1/WallFoam"}, 0.25f),
                         Sweep("View1/Tools/SpongeRig/Sponge", {"View1/WallFoamE"}, 0.25f)}};
        // The fridge: the handle onto the door, then a tap opens it; the swatter's head visits every walking
        // mouse, then the mice go into the bin; one tray released takes them all out.
        {
            const std::string in = "View1/FridgeOpen/";
            StepPlan swat = Visit(in + "Tools/SwatterRig/Swatter", in + "Mice/Mouse0/Hit");
            // Adds Mouse1 to Mouse4 to the Mouse0 given above, five paths in all. They are listed
            // one by one because "*" stands in this table as the last part of a path, and here the
            // part that varies is in the middle. Another mouse in the template means raising the
            // limit by one.
            for (int i = 1; i < 5; ++i) swat.targets.push_back(in + "Mice/Mouse" + std::to_string(i) + "/Hit");
            // Eighteen rows. The first five clean the closed front, the sixth fits the handle and
            // taps the door, and the rows with the FridgeOpen prefix come after that since they
            // need the inside. The three View2 sweeps each list a shelf and a crisper surface in
            // one row. The Wait near the end holds the place of row 17, so the magnet stays in row
            // 18; without it the magnet would move up one.
            t["Level16"] = {"Level16",
                            {Sweep("View1/FrontTools/DusterRig/Duster", {"View1/FridgeClose/Front/Dust"}, 0.3f),
                             Sweep("View1/FrontTools/FoamRig/Foam", {"View1/FridgeClose/Front/Grease"}, 0.3f),
                             Sweep("View1/FrontTools/SpongeRig/Sponge", {"View1/FridgeClose/Front/Grime"}, 0.3f),
                             Sweep("View1/FrontTools/ClothRig/Cloth", {"View1/FridgeClose/Front/Smudges"}, 0.3f),
                             Sweep("View1/FrontTools/WiperRig/Wiper", {"View1/FridgeClose/Front/Streaks"}, 0.3f),
                             Chain({DragTo("View1/FridgeClose/HandleRig/Handle", "View1/FridgeClose/HandleTarget"),
                                    Tap("View1/FridgeClose/Door")}),
                             Visit(in + "Tools/ScraperRig/Scraper", in + "Ice/*"),
                             DragTo(in + "Trash/*", "BinRoot/Dustbin/Mouth"),
                             Chain({swat, DragTo(in + "Mice/*", "BinRoot/Dustbin/Mouth")}),
                             Tap(in + "Trays/*"),
                             Sweep(in + "Tools/BrushRig/Brush", {in + "Cabinet/Mould"}, 0.3f),
                             Sweep(in + "Tools/SprayRig/Spray", {in + "Cabinet/Spills"}, 0.3f),
                             Sweep(in + "Tools/Sponge2Rig/Sponge2", {in + "Cabinet/Crumbs"}, 0.3f),
                             Sweep("View2/Tools/Brush3Rig/Brush3", {"View2/Shelf/Grime", "View2/Crisper/Grime"}, 0.3f),
                             Sweep("View2/Tools/Foam3Rig/Foam3", {"View2/Shelf/Sticky", "View2/Crisper/Sticky"}, 0.3f),
                             Sweep("View2/Tools/ShowerRig/Shower", {"View2/Shelf/Suds", "View2/Crisper/Suds"}, 0.3f),
                             Wait(),
                             DragTo("Decor/Spots/Magnets/Magnet0", "Decor/Spots/Spot0")}};
        }
        // The fan unit: each screw is the screwdriver dropped on it, then a hold anywhere (screwing in, the
        // first hold comes while the screw still settles into its hole, so a second one turns it).
        t["Level17"] = {"Level17",
                        {Chain({HoldOn("Tools/DriverRig/Screwdriver", "View1/Screws/Screw0", 0.1f), HoldFor(1.6f),
                                HoldOn("Tools/DriverRig/Screwdriver", "View1/Screws/Screw1", 0.1f), HoldFor(1.6f),
                                HoldOn("Tools/DriverRig/Screwdriver", "View1/Screws/Screw2", 0.1f), HoldFor(1.6f),
                                HoldOn("Tools/DriverRig/Screwdriver", "View1/Screws/Screw3", 0.1f), HoldFor(1.6f)}),
                         DragTo("View1/Cover", "View1/Aside"), DragTo("View1/Fan", "View1/Aside"),
                         Visit("Tools/LeafbrushRig/Leafbrush", "View1/Leaves/*"),
                         Sweep("Tools/SpongeRig/Sponge", {"View1/Grime"}, 0.25f),
                         Sweep("Tools/DusterRig/Duster", {"View2/CoverRig/Cover/Cobwebs"}, 0.15f),
                         Sweep("Tools/GbrushRig/Gbrush", {"View2/GrillRig/Grill/Dust"}, 0.15f),
                         Sweep("Tools/ScrubberRig/Scrubber", {"View2/GrillRig/Grill/Grease"}, 0.15f),
                         Sweep("Tools/WasherRig/Washer", {"View2/CoverRig/Cover/Stains"}, 0.15f),
                         Sweep("Tools/PolishRig/Polish",
                               {"View2/CoverRig/Cover/CoverShine", "View2/GrillRig/Grill/GuardShine"}, 0.15f),
                         Sweep("Tools/FandusterRig/Fanduster", {"View2/FanRig/Fan/Dust"}, 0.15f),
                         Sweep("Tools/FanwipeRig/Fanwipe", {"View2/FanRig/Fan/Grease"}, 0.15f),
                         Tap("View1/SparkSpot"), Swipe("View3/Wires/*", {0.2f, 0.15f}),
                         DragTo("View1/TidyWires/TrayRig/PartsTray/*", "View1/PartTargets/*"),
                         Chain({HoldOn("Tools/Driver2Rig/Screwdriver2", "View1/Holes/Hole0", 0.1f), HoldFor(0.2f),
                                HoldFor(1.6f), HoldOn("Tools/Driver2Rig/Screwdriver2", "View1/Holes/Hole1", 0.1f),
                                HoldFor(0.2f), HoldFor(1.6f),
                                HoldOn("Tools/Driver2Rig/Screwdriver2", "View1/Holes/Hole2", 0.1f), HoldFor(0.2f),
                                HoldFor(1.6f), HoldOn("Tools/Driver2Rig/Screwdriver2", "View1/Holes/Hole3", 0.1f),
                                HoldFor(0.2f), HoldFor(1.6f)}),
                         Sweep("Tools/PolisherRig/Polisher", {"View1/Shine"}, 0.25f)}};
        // The school desk: each gum blob stops the scraper and hands the rubbing to the desk-wide pad; the
        // finger lifted meanwhile, the pad is pressed anew and rubbed until the blob falls.
        t["Level18"] = {"Level18",
                        {Sweep("Tools/DusterRig/Duster", {"View/Dust"}, 0.3f),
                         Chain({Visit("Tools/ScraperRig/Scraper", "View/Gum/*"), Sweep("View/GumInput", {"View/GumAnims/*"}, 0.12f),
                                Visit("Tools/ScraperRig/Scraper", "View/Gum/*"), Sweep("View/GumInput", {"View/GumAnims/*"}, 0.12f),
                                Visit("Tools/ScraperRig/Scraper", "View/Gum/*"), Sweep("View/GumInput", {"View/GumAnims/*"}, 0.12f)}),
                         Sweep("Tools/BrushRig/Brush", {"View/Grime"}, 0.3f), Sweep("Tools/SprayRig/Spray", {"View/Foam"}, 0.3f),
                         Sweep("Tools/SpongeRig/Sponge", {"View/FoamOff"}, 0.3f),
                         Sweep("Tools/FillerRig/FillerBrush", {"View/Filling"}, 0.25f),
                         Sweep("Tools/SanderRig/Sander", {"View/Excess"}, 0.25f),
                         Sweep("Tools/VarnisherRig/Varnisher", {"View/Varnish"}, 0.3f)}};
        // Fourteen rows. The door is tapped first and the clothes and rubbish cleared next. The
        // nine sweeps then alternate between Front and Back, beginning and ending with Front, so
        // moving one of them upsets the alternation as well as the step order. They share a lane
        // of 0.25.
        t["Level19"] = {"Level19",
                        {Tap("DoorTap"), DragTo("Front/Body2/Clothes", "BasketRail/Basket/Mouth"),
                         DragTo("Back/Trash/*", "BinRoot/Bin/Mouth"), Visit("Tools/SprayRail/Spray", "Back/Roaches/*"),
                         Sweep("Tools/BrushRail/Brush", {"Front/Dust"}, 0.25f),
                         Sweep("Tools/DusterRail/Duster", {"Back/BackDust"}, 0.25f),
                         Sweep("Tools/SpongeRail/Sponge", {"Front/Mould"}, 0.25f),
                         Sweep("Tools/ScrubRail/Scrub", {"Back/BackGrime"}, 0.25f),
                         Sweep("Tools/ScraperRail/Scraper", {"Front/Rust"}, 0.25f),
                         Sweep("Tools/ShowerRail/Shower", {"Back/SoapCrust"}, 0.25f),
                         Sweep("Tools/SanderRail/Sander", {"Front/ChippedPaint"}, 0.25f),
                         Sweep("Tools/GrinderRail/Grinder", {"Back/BackRust"}, 0.25f),
                         Sweep("Tools/RollerRail/Roller", {"Front/FreshPaint"}, 0.25f),
                         DragTo("Tools/StickerRail/Sticker", "Front/StickerPlace")}};
        // The garden fountain: each piece of rubbish is thrown away as it is let go, wherever that is.
        t["Level21"] = {"Level21",
                        {Tap("Fountain/BigTrash/*"), Tap("Fountain/SmallTrash/*"),
                         Visit("Tools/BlowerRig/Blower", "Fountain/Leaves/*"),
                         Sweep("Tools/BrushRig/Brush", {"Fountain/Moss"}, 0.4f),
                         Sweep("Tools/SprayRig/Spray", {"Fountain/Spray"}, 0.4f),
                         Sweep("Tools/SpongeRig/Sponge", {"Fountain/Lather"}, 0.4f),
                         Sweep("Tools/ScrubberRig/Scrubber", {"Fountain/Scrub"}, 0.4f),
                         Sweep("Tools/HoseRig/Hose", {"Fountain/Rinse"}, 0.4f)}};
        // The air conditioner: the cover tapped off in its order, bag and wrap on, three tools, bag and wrap off;
        // the outdoor unit's four tools; the parts back on in their order.
        t["Level20"] = {"Level20",
                        {Tap("View1/Cover/*"), DragTo("View1/BagRail/Bag", "View1/BagSpot"),
                         Sweep("Tools/DusterRail/Duster", {"View1/Coil/CoilDust"}, 0.2f),
                         DragTo("View1/WrapRail/Wrap", "View1/WrapSpot"),
                         Sweep("Tools/FoamerRail/Foamer", {"View1/Coil/Foam"}, 0.2f),
                         Sweep("Tools/ShowerRail/Shower", {"View1/Coil/FoamRinse"}, 0.2f),
                         DragTo("View1/BagOff", "View1/BagAway"), DragTo("View1/WrapOff", "View1/WrapAway"),
                         Sweep("Tools/CaseDusterRail/CaseDuster", {"View2/CaseDust"}, 0.3f),
                         Sweep("Tools/ScrubRail/Scrub", {"View2/Fan/FanGrime"}, 0.2f),
                         Sweep("Tools/ScraperRail/Scraper", {"View2/Coil/CoilMud"}, 0.2f),
                         Sweep("Tools/WasherRail/Washer", {"View2/Coil/CoilDirt"}, 0.2f),
                         DragTo("View1/Parts/*", "View1/Places/*")}};
        // Thirteen rows, two of them chains that drag a wrench and then crank it. The object
        // dragged and the object cranked are different ones: Wrench goes to WrenchPlace, and the
        // crank grips WrenchOnValve under Tap/ValveDriven. The second chain does the same with
        // Wrench2, ending under Tap/ValveOut. The cranks name the valve as pivot. The new valve
        // comes last, after the old one has been turned.
        t["Level23"] = {"Level23",
                        {Chain({Tap("Tap/SoapBottle"),
                                DragTo("Tap/LooseValve/WrenchRail/Wrench", "Tap/LooseValve/WrenchPlace"),
                                Crank("Tap/ValveDriven/WrenchOnValve", "Tap/ValveDriven/Valve")}),
                         DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), Visit("Tools/NetRail/Net", "Basin/Pieces/*"),
                         DragTo("Basin/DrainCover", "Basin/CoverOff"), Sweep("Tools/Tongs", {"Basin/Gunk"}, 0.1f),
                         Sweep("Tools/FoamRail/Foam", {"Basin/FoamR"}, 0.25f),
                         Sweep("Tools/BrushRail/Brush", {"Basin/FoamE", "Basin/Grease"}, 0.25f),
                         Sweep("Tools/ShowerRail/Shower", {"Basin/Stains"}, 0.25f),
                         Sweep("Tools/TapBrushRail/TapBrush", {"Tap/Limescale"}, 0.12f),
                         Sweep("Tools/SpongeRail/Sponge", {"Sink/CounterGrime"}, 0.3f),
                         Sweep("Tools/WiperRail/Wiper", {"Sink/Drips"}, 0.3f),
                         Chain({DragTo("Tools/Wrench2Rail/Wrench2", "Tap/ValveDriven/WrenchPlace2"),
                                Crank("Tap/ValveOut/WrenchOnValve2", "Tap/ValveOut/OldValve")}),
                         DragTo("Tools/NewValveRail/NewValve", "Tap/ValveSeat")}};
        // Eleven rows. The roller paths are adjacent string literals, which C++ joins into one
        // string. The first literal must keep its closing '|': without it, "RollerRed1" and
        // "Tools/RollerRedRail/RollerRed2" would run together into one wrong path. The red rollers
        // paint the body and the yellow ones the wings, each with a surface of its own.
        t["Level24"] = {"Level24",
                        {Sweep("Tools/DusterRail/Duster", {"Plane/Dust"}, 0.25f),
                         DragTo("Floor/Trash/*", "BinRail/Dustbin/Mouth"),
                         Sweep("Tools/ScraperRail/Scraper", {"Plane/Mud"}, 0.25f),
                         Sweep("Tools/FoamerRail/Foamer", {"Plane/Foam"}, 0.25f),
                         Sweep("Tools/ShowerRail/Shower", {"Plane/FoamWash"}, 0.25f),
                         Sweep("Tools/WiperRail/Wiper0|Tools/WiperRail/Wiper1|Tools/WiperRail/Wiper2", {"Plane/Water"},
                               0.25f),
                         Sweep("Tools/SanderRail/Sander", {"Plane/Rust"}, 0.25f),
                         Sweep("Tools/RollerRedRail/RollerRed0|Tools/RollerRedRail/RollerRed1|"
                               "Tools/RollerRedRail/RollerRed2",
                               {"Plane/PaintBody"}, 0.25f),
                         Sweep("Tools/RollerYellowRail/RollerYellow0|Tools/RollerYellowRail/RollerYellow1|"
                               "Tools/RollerYellowRail/RollerYellow2",
                               {"Plane/PaintWings"}, 0.25f),
                         DragTo("TyreRail/TyreHolder/*", "TyreTargets/*"),
                         DragTo("Tools/PropRail/Propeller", "PropellerTarget")}};
        // Nine rows, looked up by the last reported k counted from zero: row 0 before a report,
        // row 1 after k 1, and row 3, the scraper, after k 3. The Wait is row 2 and has to stay,
        // since removing it would make k 3 pick the foam instead. The foam, brush and shower rows
        // carry the panel flag; the scraper and cloth sweeps do not.
        t["Level25"] = {"Level25",
                        // Rows go by the k last reported and no step reports k 2: its row is never reached.
                        {DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), DragTo("Board/OldWheels/*", "Aside"), Wait(),
                         Sweep("Tools/Scraper", {"Board/Stickers"}, 0.45f),
                         PanelOnRelease(Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Board/Foam"}, 0.45f)),
                         PanelOnRelease(Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Board/Lather"}, 0.45f)),
                         PanelOnRelease(Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Board/Suds"}, 0.45f)),
                         Sweep("Tools/Cloth", {"Board/Drops"}, 0.45f),
                         DragTo("PartHolder/Wheels/*", "Board/Seats/*")}};
        // The pool: the rubbish binned, the water pumped out, the ladder lifted aside, the leaves picked up, two
        // showers round foam and a scrub, the ladder back; the refill plays by itself.
        t["Level28"] = {"Level28",
                        {DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), Swipe("Tools/PumpRail/Pump/Handle", {0, -1.5f}),
                         DragTo("Pool/Ladder", "Pool/LadderAside"),
                         Sweep("Tools/PickerRail/Grabber", {"Pool/Leaves"}, 0.2f),
                         Sweep("Tools/ShowerRail/Shower0|Tools/ShowerRail/Shower1|Tools/ShowerRail/Shower2",
                               {"Pool/Grime"}, 0.3f),
                         Sweep("Tools/FoamRail/Foam0|Tools/FoamRail/Foam1|Tools/FoamRail/Foam2", {"Pool/Foam"}, 0.3f),
                         Sweep("Tools/BrushRail/Brush", {"Pool/FoamScrub", "Pool/Lather"}, 0.3f),
                         Sweep("Tools/RinseRail/Rinse0|Tools/RinseRail/Rinse1|Tools/RinseRail/Rinse2",
                               {"Pool/LatherRinse"}, 0.3f),
                         DragTo("Tools/LadderRail/LadderBack", "Pool/LadderPlace"), Wait()}};
        // The scooter: dust, mud, rust; the horn tapped into place and welded on; paint; the chrome polished.
        t["Level31"] = {"Level31",
                        {Sweep("Tools/DusterRail/Duster", {"Scooter/Dust"}, 0.3f),
                         Sweep("Tools/BrushRail/Brush", {"Scooter/Mud"}, 0.25f),
                         Sweep("Tools/GrinderRail/Grinder", {"Scooter/Rust"}, 0.3f),
                         Chain({Tap("Scooter/LooseHorn"), HoldOn("Tools/TorchRail/Torch", "Scooter/WeldSpot", 2)}),
                         Sweep("Tools/RollerRail/Roller", {"Scooter/Paint"}, 0.3f),
                         Sweep("Tools/ClothRail/Cloth", {"Scooter/Tarnish"}, 0.15f)}};
        // Eleven rows. The detector is held on its target for 1 second before the digging. The
        // sheet of paper is put on before the roller row and pulled away after it, and the two
        // rows use different objects: Tools/Paper is dragged on, and PaperPlaced under the chest
        // is dragged off to Aside.
        t["Level34"] = {"Level34",
                        {HoldOn("Tools/Detector", "Site/Target", 1.0f),
                         Sweep("Tools/Shovel", {"Site/Soil"}, 0.3f),
                         // The hook onto the chest's ring, then the winch turned clockwise.
                         Chain({DragTo("Tools/HookRig/HookCart/Hook", "Site/Chest0/Ring"),
                                Crank("Site/Pulley/Wheel/Handle/Knob", "Site/Pulley/Wheel", -0.8f)}),
                         Sweep("Tools/Brush", {"Chest1/ChestPaint/Mud"}, 0.3f), Tap("Chest1/ChestPaint/Chain"),
                         Sweep("Tools/Grinder", {"Chest1/ChestPaint/Rust"}, 0.3f),
                         Sweep("Tools/Sponge", {"Chest1/ChestPaint/Dust"}, 0.3f),
                         Sweep("Tools/Cloth", {"Chest1/ChestPaint/Drops"}, 0.3f),
                         DragTo("Tools/Paper", "Chest1/ChestPaint/PaperTarget"),
                         Sweep("Tools/Roller", {"Chest1/ChestPaint/Paint"}, 0.3f),
                         DragTo("Chest1/ChestPaint/PaperPlaced", "Aside")}};
        // Eleven rows. The newspaper is laid before the bench is painted. The lamp post's three
        // sweeps use a lane of 0.15, half the 0.3 used on the bench. Leaves is swept as one
        // surface here, unlike in Level1, where the leaves are separate pieces to visit.
        t["Level36"] = {"Level36",
                        {Visit("Tools/RakeRail/Rake", "Bench/Branches/*"),
                         Sweep("Tools/ScraperRail/Scraper", {"Bench/Moss"}, 0.3f),
                         Sweep("Tools/BrushRail/Brush", {"Bench/Grime"}, 0.3f),
                         Sweep("Tools/ClothRail/Cloth", {"Bench/Dust"}, 0.3f),
                         DragTo("Tools/NewspaperRail/Newspaper", "NewspaperPlace"),
                         Sweep("Tools/RollerRail/Roller", {"Bench/Paint"}, 0.3f),
                         Visit("Tools/ShearsRail/Shears", "Shoots/*"),
                         Sweep("Tools/CartRail/BlowerCart/Blower", {"Leaves"}, 0.3f),
                         Sweep("Tools/DusterRail/Duster", {"LampPost/Webs"}, 0.15f),
                         Sweep("Tools/WireBrushRail/WireBrush", {"LampPost/Rust"}, 0.15f),
                         Sweep("Tools/SpongeRail/Sponge", {"LampPost/Soot"}, 0.15f)}};
        // Fourteen rows. The third chains the alarm box, the door wheel and the rubbish; the
        // rubbish lies under VaultOpen, so it comes after the wheel is tapped. The fourth drags
        // the same saw twice, to SawPlace1 and then SawPlace2, and strokes a different placed saw
        // after each drag. The three torches have a row apiece, TorchA to TorchC, matched to WeldA
        // to WeldC.
        t["Level40"] = {"Level40",
                        {Sweep("Tools/DusterRail/Duster", {"Vault/DoorClosed/Dust"}, 0.3f),
                         Visit("Tools/TapeScraperRail/TapeScraper", "Vault/Tapes/*"),
                         Chain({DragTo("Vault/AlarmBox", "Vault/Interior"), Tap("Vault/DoorClosed/Wheel"),
                                DragTo("Vault/VaultOpen/Trash/*", "Vault/BinRoot/Dustbin/Mouth")}),
                         Chain({DragTo("Tools/SawRail/Saw", "Vault/SawPlace1"), Swipe("Vault/PlacedSaw1", {1.5f, 0}),
                                DragTo("Tools/SawRail/Saw", "Vault/SawPlace2"), Swipe("Vault/PlacedSaw2", {1.5f, 0})}),
                         Visit("Tools/ScraperRail/Scraper", "Vault/Scraps/*"),
                         Sweep("Tools/GrinderRail/Grinder", {"Vault/FrameRust"}, 0.3f),
                         Sweep("Tools/Torches/TorchA", {"Vault/Welds/WeldA"}, 0.15f),
                         Sweep("Tools/Torches/TorchB", {"Vault/Welds/WeldB"}, 0.15f),
                         Sweep("Tools/Torches/TorchC", {"Vault/Welds/WeldC"}, 0.15f),
                         Sweep("Tools/SprayRail/Spray", {"Vault/HolderRail/DoorHolder/Paint"}, 0.3f),
                         Sweep("Tools/ClothRail/Cloth", {"Vault/HolderRail/DoorHolder/Shine"}, 0.3f),
                         DragTo("Vault/GoldBars/*", "Vault/BasketRoot/Basket/Mouth"),
                         Sweep("Tools/KeypadClothRail/KeypadCloth", {"KeypadView/Grime"}, 0.2f),
                         DragTo("Tools/AlarmNewRail/AlarmNew", "Vault/AlarmPlace")}};
        // Fourteen rows, moving from View1/Dirty through View2 to View1/Clean. The two pump rows
        // have the same form: a hold of 0.3 seconds on the motor's handle, then downward strokes
        // on the grip. Pump3 and Pump10 are separate objects, so neither row can stand in for the
        // other. The panel flag is on the spray visit and the foam sweep.
        t["Level27"] = {"Level27",
                        {PanelOnRelease(Visit("Tools/Spray0|Tools/Spray1|Tools/Spray2", "View1/Dirty/Spiders/*")),
                         Sweep("Tools/Duster", {"View1/Dirty/HoodDust"}, 0.2f), Tap("View1/Tubelight"),
                         Sweep("Tools/Net", {"View1/Dirty/Scum"}, 0.2f),
                         Chain({HoldFor(0.3f, "Pump3/Motor/Handle"), Swipe("Pump3/Grip", {0, -2.5f})}),
                         Sweep("Tools/Sponge", {"View1/Dirty/Algae"}, 0.4f),
                         DragTo("View2/TrashRail/TrashHolder/Trash/*", "View2/TrashRail/TrashHolder/BinRoot/Dustbin/Mouth"),
                         PanelOnRelease(Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"View2/Foam"}, 0.4f)),
                         Sweep("Tools/Brush", {"View2/Lather"}, 0.4f), Sweep("Tools/Shower", {"View2/Suds"}, 0.4f),
                         // The sand bag's drop has no event of its own: it and the rake share a row.
                         Chain({DragTo("Tools/Sandbag", "View1/Clean/SandSpot"),
                                Sweep("View1/Clean/Rake", {"View1/Clean/SandFill/SandMound"}, 0.2f)}),
                         DragTo("Tools/Tray", "View1/Clean/DecoSpot"),
                         Chain({HoldFor(0.3f, "Pump10/Motor/Handle"), Swipe("Pump10/Grip", {0, -2.5f})}),
                         DragTo("Tools/FishBowl", "View1/Clean/FishSpot")}};
        // The bathtub: the clog is pulled up by swipes on the grabber once it has landed; the cockroaches are
        // followed as they run.
        t["Level29"] = {"Level29",
                        {DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), Swipe("Tub/Drain/ClogRig/PickerPlaced", {0, 0.8f}),
                         Visit("Tools/Spray0|Tools/Spray1|Tools/Spray2", "Roaches/*"),
                         Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"Tub/Grime"}, 0.45f),
                         Sweep("Tools/Foam0|Tools/Foam1|Tools/Foam2", {"Tub/Foam"}, 0.45f),
                         Sweep("Tools/Cloth", {"Tub/Taps/TapScale"}, 0.2f),
                         Sweep("Tools/Shower0|Tools/Shower1|Tools/Shower2", {"Tub/Suds"}, 0.45f)}};
        // Ten rows. Spiders and twigs are separate pieces and are visited, so Spray and Rake are
        // steered by a "Head" child; the other eight tools sweep and are steered by "Tip". The
        // paint comes last, after the drops have been wiped.
        t["Level33"] = {"Level33",
                        {Visit("Tools/Spray", "House/Spiders/*"), Sweep("Tools/Duster", {"House/Webs"}, 0.3f),
                         Visit("Tools/Rake", "House/Twigs/*"), Sweep("Tools/Scraper", {"House/Moss"}, 0.3f),
                         Sweep("Tools/Brush", {"House/Dirt"}, 0.3f), Sweep("Tools/Sponge", {"House/Droppings"}, 0.3f),
                         Sweep("Tools/Foamer", {"House/Foam"}, 0.3f), Sweep("Tools/Shower", {"House/Lather"}, 0.3f),
                         Sweep("Tools/Wiper", {"House/Drops"}, 0.3f), Sweep("Tools/Roller", {"House/Paint"}, 0.3f)}};
        // Nine rows. The bin is at BinRail/Bin/Mouth here, not the BinRoot/Dustbin/Mouth found in
        // many other entries, so the rubbish row can't be copied across unchanged. The shower
        // works on Ground/Mud while the sweeps before it work on the bench. The seed bag is tapped
        // where it hangs and is not dragged.
        t["Level35"] = {"Level35",
                        {DragTo("Trash/*", "BinRail/Bin/Mouth"),
                         Sweep("Tools/BlowerRig/BlowerCart/Blower", {"Slide/Bench/Leaves"}, 0.3f),
                         Sweep("Tools/Brush", {"Slide/Bench/Moss"}, 0.3f),
                         Sweep("Tools/Scraper", {"Slide/Bench/Flakes"}, 0.3f),
                         Sweep("Tools/Sponge", {"Slide/Bench/Grime"}, 0.3f),
                         Sweep("Tools/Cloth", {"Slide/Bench/Varnish"}, 0.3f),
                         Sweep("Tools/Roller", {"Slide/Bench/Paint"}, 0.3f), Sweep("Tools/Shower", {"Ground/Mud"}, 0.3f),
                         Tap("Tools/SeedRail/SeedBag")}};
        // The bathroom wall: the rod comes loose by itself, then each curtain is swiped off its rail and the
        // screws tapped out; the stickers are peeled from their lower-left corner; the laid sheets are pulled
        // aside.
        t["Level39"] = {"Level39",
                        {Chain({Swipe("Wall/Window/Curtains/Curtain0", {-3, 0}),
                                Swipe("Wall/Window/Curtains/Curtain1", {3, 0}), Tap("Wall/Screws/*")}),
                         Sweep("Tools/Tool2", {"Wall/Dust"}, 0.45f), Visit("Tools/Tool3", "Wall/Cracks/*"),
                         Sweep("Tools/Tool4", {"Wall/Pipe/Rust"}, 0.15f), Sweep("Tools/Tool5", {"Wall/Flakes"}, 0.45f),
                         Swipe("Wall/Stickers/*", {1.0f, 1.0f}), Sweep("Tools/Tool7", {"Wall/Plaster"}, 0.3f),
                         Sweep("Tools/Tool8", {"Wall/Smears"}, 0.45f), Sweep("Tools/Tool8B", {"Wall/Foam"}, 0.45f),
                         Sweep("Tools/Tool9", {"Wall/Drips"}, 0.45f), Sweep("Tools/Tool10", {"Wall/Sealer"}, 0.45f),
                         DragTo("PlasticHolder/*", "Floor/PlasticZone"),
                         Sweep("Tools/Tool12", {"Wall/Primer"}, 0.45f), Sweep("Tools/PaintRig/Tool13", {"Wall/Paint"}, 0.45f),
                         DragTo("Floor/Peels/*", "Floor/Aside")}};
        // The bed: dusted, its rubbish into the bin, the clothes, pillows and mattress pulled aside, the
        // cockroaches sprayed; the bare frame scraped, sanded, ground, varnished and polished; the floor under it
        // brushed; the new bedding laid on it.
        t["Level26"] = {"Level26",
                        {Sweep("Tools/Duster0|Tools/Duster1|Tools/Duster2", {"Bed/Dust"}, 0.45f),
                         DragTo("Trash/*", "BinRoot/Dustbin/Mouth"), DragTo("Bed/Cloths/*", "Aside"),
                         DragTo("Bed/Bedding/*", "Aside"),
                         Visit("Tools/Spray0|Tools/Spray1|Tools/Spray2", "Bed/Roaches/*"),
                         Sweep("Tools/Scraper0|Tools/Scraper1|Tools/Scraper2", {"Bed/Gunk"}, 0.45f),
                         Sweep("Tools/Sander", {"Bed/Rough"}, 0.45f),
                         Sweep("Tools/Grinder0|Tools/Grinder1|Tools/Grinder2", {"Bed/Rust"}, 0.45f),
                         Sweep("Dip/DipBrush", {"Bed/Varnish"}, 0.45f), Sweep("Tools/Cloth", {"Bed/Polish"}, 0.45f),
                         Sweep("Tools/Brush0|Tools/Brush1|Tools/Brush2", {"UnderBed/FloorDust"}, 0.45f),
                         DragTo("Items/*", "Places/*")}};
        // The dog: the rubbish picked out of its coat and the gum pulled off, the mud combed out, then brush,
        // shampoo, scrub, rinse, the dryer held on the coat, and the towel.
        t["Level38"] = {"Level38",
                        {Chain({DragTo("Dog/Trash/*", "Aside"), Swipe("Dog/Gum", {2.0f, 0})}),
                         Visit("Tools/Comb", "Dog/Muds/*"), Sweep("Tools/Brush", {"Dog/Tangles"}, 0.45f),
                         Sweep("Tools/Shampoo", {"Dog/Foam"}, 0.45f), Sweep("Tools/Sponge", {"Dog/Lather"}, 0.45f),
                         Sweep("Tools/Shower", {"Dog/Suds"}, 0.45f), HoldOn("Tools/Dryer", "Dog/DryTarget", 3),
                         Sweep("Tools/Towel", {"Dog/Drops"}, 0.45f)}};
        // Seventeen rows. Some parts come from trays nested under other parts: the glasses under
        // OldTyres, and the new tyres under JackBody/Jack1, so those parents must still be present
        // when their rows are played. The jack is dragged into place and cranked in one chain, the
        // old tyres are tapped off, the new ones fitted, and Jack2 is cranked last. Sheets go on
        // at Plastic1 before the painting and are tapped off at Plastic2 after it.
        t["Level22"] = {"Level22",
                        {HoldOn("Tools/SawRig/Saw", "CarLift/Car/Branch/CutMark", 3), DragTo("Logs/*", "Pile/*"),
                         Visit("Tools/BlowerRig/Blower0|Tools/BlowerRig/Blower1|Tools/BlowerRig/Blower2",
                               "CarLift/Car/Leaves/*"),
                         Tap("CarLift/Car/Windows/*"), DragTo("CarLift/Car/Glasses/SheetTrayRig/SheetTray/*", "CarLift/Car/Plastic1/*"),
                         Sweep("Tools/BrushRig/Brush", {"CarLift/Car/Mud"}, 0.3f),
                         Sweep("Tools/FoamRig/Foam0|Tools/FoamRig/Foam1|Tools/FoamRig/Foam2", {"CarLift/Car/Grime"}, 0.3f),
                         Sweep("Tools/ShowerRig/Shower", {"CarLift/Car/Dust"}, 0.3f),
                         Sweep("Tools/SpongeRig/Sponge", {"CarLift/Car/Stains"}, 0.3f),
                         Sweep("Tools/GrinderRig/Grinder0|Tools/GrinderRig/Grinder1|Tools/GrinderRig/Grinder2",
                               {"CarLift/Car/Rust"}, 0.3f),
                         Sweep("Tools/PaintRig/Paint0|Tools/PaintRig/Paint1|Tools/PaintRig/Paint2", {"CarLift/Car/Paint"},
                               0.3f),
                         Tap("CarLift/Car/Plastic2/*"), 
                         // A fitted glass moves under the car: each is paired with its frame by name.
                         Chain({DragTo("CarLift/Car/OldTyres/GlassTrayRig/GlassTray/Glass0", "CarLift/Car/GlassFrames/Frame0"),
                                DragTo("CarLift/Car/OldTyres/GlassTrayRig/GlassTray/Glass1", "CarLift/Car/GlassFrames/Frame1"),
                                DragTo("CarLift/Car/OldTyres/GlassTrayRig/GlassTray/Glass2", "CarLift/Car/GlassFrames/Frame2"),
                                DragTo("CarLift/Car/OldTyres/GlassTrayRig/GlassTray/Glass3", "CarLift/Car/GlassFrames/Frame3")}),
                         Chain({DragTo("Tools/JackRig/JackTool", "JackZone"), Crank("JackBody/Jack1/Handle")}),
                         Tap("CarLift/Car/OldTyres/Tyres/*"), DragTo("JackBody/Jack1/TyreTrayRig/TyreTray/*", "CarLift/Car/TyrePlaces/*"),
                         Crank("JackBody/Jack2/Handle")}};
        // Fourteen rows. The windows are tapped in the row before the panes are fitted. The six
        // panes, 0 to 5, are six drags in one chain and so count as one row; a seventh pane needs
        // a drag of its own added there. The leaves get a lane of 0.2, the other sweeps 0.25.
        t["Level32"] = {"Level32",
                        {Sweep("Tools/DusterRail/Duster", {"Saucer/Dust"}, 0.25f),
                         DragTo("Ground/Trash/*", "BinRoot/Dustbin/Mouth"),
                         Sweep("Tools/ScraperRail/Scraper", {"Saucer/Mud"}, 0.25f),
                         Visit("Tools/ChiselRail/Chisel", "Saucer/Cracks/*"),
                         Sweep("Tools/FoamerRail/Foamer", {"Saucer/Foam"}, 0.25f),
                         Sweep("Tools/BrushRail/Brush", {"Saucer/Lather"}, 0.25f),
                         Sweep("Tools/ShowerRail/Shower", {"Saucer/Suds"}, 0.25f),
                         Sweep("Tools/ClothRail/Cloth", {"Saucer/Water"}, 0.25f),
                         Sweep("Tools/GrinderRail/Grinder", {"Saucer/Rust"}, 0.25f),
                         Sweep("Tools/RollerRail/Roller", {"Saucer/Primer"}, 0.25f),
                         Sweep("Tools/SpongeRail/Sponge", {"Saucer/Tarnish"}, 0.25f),
                         Sweep("Tools/BlowerRail/Blower", {"Saucer/Leaves"}, 0.2f),
                         Tap("Saucer/Windows/*"),
                         // A placed pane moves under the saucer: each is paired with its slot by name.
                         Chain({DragTo("TrayRail/PaneTray/Panes/Pane0", "Saucer/Slots/Slot0"),
                                DragTo("TrayRail/PaneTray/Panes/Pane1", "Saucer/Slots/Slot1"),
                                DragTo("TrayRail/PaneTray/Panes/Pane2", "Saucer/Slots/Slot2"),
                                DragTo("TrayRail/PaneTray/Panes/Pane3", "Saucer/Slots/Slot3"),
                                DragTo("TrayRail/PaneTray/Panes/Pane4", "Saucer/Slots/Slot4"),
                                DragTo("TrayRail/PaneTray/Panes/Pane5", "Saucer/Slots/Slot5")})}};
        // Six rows, the only drag-free cleaning order being brush, scrape, foam, rinse and dry,
        // with the watering can last. The can is a Sweep like the cleaning tools, over
        // Birdbath/Water, with a lane of 0.25 instead of 0.35.
        t["Level30"] = {"Level30",
                        {Sweep("Tools/Brush", {"Birdbath/MossFilm"}, 0.35f), Visit("Tools/Scraper", "Birdbath/Mud/*"),
                         Sweep("Tools/Foam", {"Birdbath/Foam"}, 0.35f), Sweep("Tools/Shower", {"Birdbath/Lather"}, 0.35f),
                         Sweep("Tools/Cloth", {"Birdbath/Wet"}, 0.35f),
                         Sweep("Tools/WateringCan", {"Birdbath/Water"}, 0.25f)}};
        // Eleven rows: three on ViewA's cabin, then eight on ViewB's lander. The leg is dragged in
        // before the welder, and the soot on the joint is wiped after the weld. Lanes follow the
        // part: 0.45 on the cabin, 0.35 on the stage, 0.15 on the seam. The paint row lists a
        // white and an orange surface, so one tool covers both in a single step.
        t["Level41"] = {"Level41",
                        {Visit("Tools/ScraperRail/Scraper", "ViewA/Cabin/Crust/*"),
                         Sweep("Tools/BrushRail/Brush", {"ViewA/Cabin/Dust"}, 0.45f),
                         Sweep("Tools/SpongeRail/Sponge", {"ViewA/Cabin/Grime"}, 0.45f),
                         Visit("Tools/ScrapRail/ScrapScraper", "ViewB/Lander/Stage/Scrap/*"),
                         Sweep("Tools/GrinderRail/Grinder", {"ViewB/Lander/Stage/Rust"}, 0.35f),
                         DragTo("Tools/LegRail/Leg", "ViewB/Lander/LegZone"),
                         Sweep("Tools/WelderRail/Welder", {"ViewB/Lander/Joint/Seam"}, 0.15f),
                         Sweep("Tools/ClothRail/Cloth", {"ViewB/Lander/Joint/Soot"}, 0.2f),
                         Sweep("Tools/PaintRail/Paint", {"ViewB/Lander/Stage/PaintWhite", "ViewB/Lander/Stage/PaintOrange"},
                               0.35f),
                         Tap("ViewB/Lander/Cabin/Porthole/Cracked"),
                         DragTo("Tools/AntennaRail/Antenna", "ViewB/Lander/AntennaZone")}};
        // Nine rows. The old glass is tapped out two rows before the new one is dragged to the
        // frame. The row between them is a chain across two views: a tap in View1, then the plug
        // dragged to the socket in View2, after which the last row is back in View1.
        t["Level37"] = {"Level37",
                        {Sweep("Tools/DusterRail/Duster", {"View1/Dust"}, 0.25f),
                         Sweep("Tools/ScraperRail/Scraper", {"View1/Grease"}, 0.25f),
                         Sweep("Tools/FoamerRail/Foamer", {"View1/Foam"}, 0.25f),
                         Sweep("Tools/BrushRail/Brush", {"View1/Lather"}, 0.25f),
                         Sweep("Tools/ShowerRail/Shower", {"View1/Suds"}, 0.25f),
                         Sweep("Tools/RollerRail/Roller", {"View1/Worn"}, 0.25f),
                         Tap("View1/Chest/OldGlass"),
                         Chain({Tap("View1/Chest/TapArea"), DragTo("View2/Plug", "View2/Socket/Mouth")}),
                         DragTo("Tools/GlassRail/NewGlass", "View1/Chest/Frame")}};
        // The map is filled as a plain local and handed over here, which is what lets the static
        // it initializes be const.
        return t;
    }();
    // Returning a reference avoids copying the whole table per lookup. It also lets FindSolution
    // give out a pointer into the map, which would dangle if this returned by value.
    return table;
}

}  // namespace

// Looks a level up by its exact class name: "Level5" and "Level5Updated" give different solutions,
// and no prefix or case matching is tried. The caller must handle a null result for a name without
// an entry. The pointer refers to the shared table, so it is not to be deleted, and it stays valid
// while the program runs because the table is not changed after it is built.
const Solution* FindSolution(const std::string& levelClass) {
    // Uses find and not operator[], which would not compile on the const map and on a mutable one
    // would add an empty solution for an unknown name.
    auto it = Table().find(levelClass);
    // The two calls to Table() return the same object, so comparing an iterator from one with
    // end() from the other is valid.
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace shine::autoplay
