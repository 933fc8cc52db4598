#include "app/game_types.h"

#include "ads/AdController.h"
#include "combat/Animal_attack.h"
#include "combat/CameraFacing.h"
#include "combat/CharacterAnimation.h"
#include "combat/DamageManager.h"
#include "combat/EnemyAttack.h"
#include "combat/FloatingDamage.h"
#include "combat/FloatingDamagePooler.h"
#include "combat/PlayerAttack.h"
#include "combat/floatinghealth.h"
#include "level/GamePlay.h"
#include "menu/MenuGui.h"
#include "objectives/PatrolBehavior.h"
#include "objectives/randommove.h"
#include "platform/engine_types.h"
#include "platform/physics/physics_types.h"
#include "platform/nav/nav_types.h"
#include "platform/reflect.h"

namespace app {

void RegisterAllTypes() {
    mg::RegisterEngineTypes();
    mg::RegisterPhysicsTypes();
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
    r.Register<game::CharacterAnimation>("CharacterAnimation");
    r.Register<game::PlayerAttack>("PlayerAttack");
    r.Register<game::EnemyAttack>("EnemyAttack");
    r.Register<game::Animal_attack>("Animal_attack");
    r.Register<game::PatrolBehavior>("PatrolBehavior");
    r.Register<game::randommove>("randommove");
}

}  // namespace app
