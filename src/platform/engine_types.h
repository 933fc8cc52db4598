// Registers the engine's own component types (UI, audio, controls, rendering) with the registry.
#pragma once

namespace mg {
void RegisterEngineTypes();
}
