#pragma once
// Level 1's component types.
namespace shine {
void RegisterLevel01Types();
}
