#pragma once

namespace shine {
// Level 7's classes, for templates to name.
void RegisterLevel07Types();
}  // namespace shine
