#pragma once

namespace shine {
// Level 4's classes, for templates to name.
void RegisterLevel04Types();
}  // namespace shine
