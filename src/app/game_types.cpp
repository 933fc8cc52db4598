#include "app/game_types.h"

#include "ads/AdController.h"
#include "level/GamePlay.h"
#include "menu/MenuGui.h"
#include "platform/engine_types.h"
#include "platform/reflect.h"

namespace app {

void RegisterAllTypes() {
    mg::RegisterEngineTypes();
    auto& r = mg::Registry::Get();
    r.Register<game::MenuGui>("MenuGui");
    r.Register<game::GamePlay>("GamePlay");
    r.Register<game::AdController>("AdController");
}

}  // namespace app
