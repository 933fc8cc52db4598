#include "app/game_types.h"

#include "ads/AdController.h"
#include "combat/CameraFacing.h"
#include "combat/DamageManager.h"
#include "combat/FloatingDamage.h"
#include "combat/FloatingDamagePooler.h"
#include "combat/floatinghealth.h"
#include "level/GamePlay.h"
#include "menu/MenuGui.h"
#include "platform/engine_types.h"
#include "platform/nav/nav_types.h"
#include "platform/reflect.h"

namespace app {

void RegisterAllTypes() {
    mg::RegisterEngineTypes();
    mg::RegisterNavTypes();
    auto& r = mg::Registry::Get();
    r.Register<game::MenuGui>("MenuGui");
    r.Register<game::GamePlay>("GamePlay");
    r.Register<game::AdController>("AdController");
    r.Register<game::floatinghealth>("floatinghealth");
    r.Register<game::DamageManager>("DamageManager");
    r.Register<game::FloatingDamagePooler>("FloatingDamagePooler");
    r.Register<game::FloatingDamage>("FloatingDamage");
    r.Register<game::CameraFacing>("CameraFacing");
}

}  // namespace app
