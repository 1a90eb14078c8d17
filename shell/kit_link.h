#pragma once
// What the level base and the game flow do with the kit's parts: drags and scratch surfaces. Kept in one
// place so the shell's own files stay about the flow.
#include "engine/core/reflect.h"

namespace eng {
class Object;
}

namespace shine {

class LevelData;

namespace kitlink {

// Adds the AllDrags and AllScratches fields to the level base's reflection.
void ReflectLevelLists(eng::TypeBuilder<LevelData>& t);

// Setup, step 1: Restore surfaces start fully transparent.
void HideRestoreSurfaces(LevelData& level);
// Setup, step 4: fill or clear each surface, apply its mode again, input off on manager and card.
void PrepareSurfaces(LevelData& level);
// Setup, step 6: Restore surfaces become visible at once.
void ShowRestoreSurfaces(LevelData& level);

// The tool's BasicDrag input on or off (collider and component too); off also ends the drag state and
// pauses the tool's loop sound. False when the object carries no BasicDrag.
bool SetDragInput(eng::Object& tool, bool on);
// Ends every running drag of the level; a missing drag is skipped.
void StopAllDrags(LevelData& level);
// Some drag of the level is dragging, active and allowed to drag.
bool AnyDragging(const LevelData& level);

}  // namespace kitlink
}  // namespace shine
