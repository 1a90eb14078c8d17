#pragma once

namespace shine {
// Level 6's classes, for templates to name.
void RegisterLevel06Types();
}  // namespace shine
