#pragma once

namespace shine {
// Level 8's classes, for templates to name.
void RegisterLevel08Types();
}  // namespace shine
