#pragma once
// Every level class and per-level component, with the shared mud-piece family (idempotent per type).
namespace shine {
void RegisterLevelTypes();
}
