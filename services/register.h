#pragma once
// Registers the service components (ads, remote configuration, consent, analytics start-up) for templates.
void RegisterServiceTypes();
