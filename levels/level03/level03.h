#pragma once

namespace shine {
// Level 3's classes, for templates to name.
void RegisterLevel03Types();
}  // namespace shine
