#pragma once

namespace shine {
// Level 5's classes, for templates to name.
void RegisterLevel05Types();
}  // namespace shine
