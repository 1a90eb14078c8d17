#pragma once
// Registration of the shell's component types, and the hooks through which the kit and the services reach
// the shell's managers.
namespace shine {

void RegisterShellTypes();
// Fills the kit's and the services' hook tables with the shell's managers (RegisterShellTypes does it).
void InstallShellHooks();

}  // namespace shine
