#pragma once

namespace shine {
// Level 12's classes, for templates to name.
void RegisterLevel12Types();
}  // namespace shine
