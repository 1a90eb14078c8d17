#pragma once

namespace shine {
// Level 13's classes, for templates to name.
void RegisterLevel13Types();
}  // namespace shine
