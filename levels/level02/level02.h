/*
 * Declares the one call that registers level 2's component types.
 */
#pragma once

namespace shine {
void RegisterLevel02Types();
}
