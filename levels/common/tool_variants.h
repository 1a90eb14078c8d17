#pragma once
// Tool variants: in some steps the player may swap the tool in hand for one of three variants from the HUD's
// popup (UI_Manager::OnToolUnlocked reports the chosen slot). The levels that offer it plug into the step
// machinery at two points of a ToolStep:
//   onArrive    the popup block: hooks the tool's press/release to hide/show the popup, loads the popup with the
//               slot's variant set and shows it;
//   onTeardown  the end of the choice: the popup may no longer show, the hooks come off every tool of the set.
// The swap itself (old tool out and home, new tool in and armed, scratch surfaces and contact effects re-aimed)
// belongs here as shared operations once the first variant level lands. The choice is open only while both
// the saved switch and the level's tools_Toggle_Lvl are on (LevelData::ToolChoiceEnabled).
#include "levels/common/step_kit.h"
