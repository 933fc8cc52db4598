// Registers every component type of the engine and the game, so scene files, bindings and the console know them.
#pragma once

namespace app {
void RegisterAllTypes();
}
