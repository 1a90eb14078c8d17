#pragma once

namespace shine {
// Level 9's classes, for templates to name.
void RegisterLevel09Types();
}  // namespace shine
