/*
 * Fills the type registry with the engine's, the physics' and the navigation's types, then with
 * the game's own classes, each of those under a text name. One function runs straight through:
 * three platform calls, then one Register call per game class on the registry that
 * mg::Registry::Get hands out. The include list is long because each class is a template argument
 * and its declaration has to be visible here. A new component therefore needs two edits, its
 * include and its Register line, and forgetting the second still compiles.
 */
#include "app/game_types.h"

#include "ads/AdController.h"
#include "ads/FallbackRewardedAd.h"
#include "ads/FallbackRewardedVideo.h"
#include "ads/FallbackVideoAd.h"
#include "ads/NativeAdCaller.h"
#include "ads/Randomonoff.h"
#include "combat/Animal_attack.h"
#include "core/BarOverHead.h"
#include "combat/CameraFacing.h"
#include "combat/CombatFeedback.h"
#include "combat/CharacterAnimation.h"
#include "combat/DamageManager.h"
#include "combat/EnemyAttack.h"
#include "combat/FloatingDamage.h"
#include "combat/FloatingDamagePooler.h"
#include "combat/HealthBarView.h"
#include "combat/HitReaction.h"
#include "combat/PlayerAttack.h"
#include "combat/floatinghealth.h"
#include "core/LevelBriefing.h"
#include "core/SoundCues.h"
#include "level/GamePlay.h"
#include "level/ClearBanner.h"
#include "level/ClearSummary.h"
#include "level/Ending.h"
#include "level/CoinTally.h"
#include "level/GoalCard.h"
#include "level/HoleRun.h"
#include "level/LevelHints.h"
#include "level/RoomShell.h"
#include "level/TargetPointer.h"
#include "level/FailReason.h"
#include "level/NextLevel.h"
#include "menu/CoinsText.h"
#include "menu/EndingPanel.h"
#include "menu/LevelButtonLook.h"
#include "menu/MenuGui.h"
#include "menu/MouseLook.h"
#include "menu/SpinLogic.h"
#include "objectives/IndicateCat.h"
#include "objectives/DrinkWater.h"
#include "objectives/EatFood.h"
#include "objectives/EatSnack.h"
#include "objectives/BranchesColect.h"
#include "objectives/CarryCount.h"
#include "objectives/Destroy.h"
#include "objectives/FemaleSkin.h"
#include "objectives/RingRotate.h"
#include "objectives/CoinPickup.h"
#include "objectives/RotateCoin.h"
#include "objectives/femaleratwalk.h"
#include "objectives/foodForFemale.h"
#include "objectives/PatrolBehavior.h"
#include "objectives/catlevel.h"
#include "combat/randommove.h"
#include "platform/engine_types.h"
#include "platform/physics/physics_types.h"
#include "platform/nav/nav_types.h"
#include "platform/reflect.h"

namespace app {

// Returns nothing, so a class left out of the list goes unnoticed here and shows only where its
// name is looked up.
void RegisterAllTypes() {
    // Physics and navigation keep lists of their own beside the engine's, so dropping one of these
    // calls loses that whole group of types.
    mg::RegisterEngineTypes();
    mg::RegisterPhysicsTypes();
    mg::RegisterNavTypes();
    // Bound by reference: plain auto would ask for a copy, and names put into a copy would not
    // reach the registry that other callers get.
    auto& r = mg::Registry::Get();
    // The string is the class name without its namespace, in the same letter case. The compiler
    // does not compare the two: Register<game::CoinPickup>("RotateCoin") would build and file the
    // wrong class under that name. When a class is renamed, data written with the old name needs
    // the old string.
    r.Register<game::MenuGui>("MenuGui");
    r.Register<game::SpinLogic>("SpinLogic");
    r.Register<game::GamePlay>("GamePlay");
    r.Register<game::GoalCard>("GoalCard");
    r.Register<game::ClearBanner>("ClearBanner");
    r.Register<game::HoleRun>("HoleRun");
    r.Register<game::CoinTally>("CoinTally");
    r.Register<game::CoinPickup>("CoinPickup");
    r.Register<game::LevelHints>("LevelHints");
    r.Register<game::RoomShell>("RoomShell");
    r.Register<game::TargetPointer>("TargetPointer");
    // No platform condition surrounds the ad classes, so their names exist in desktop builds as
    // well.
    r.Register<game::AdController>("AdController");
    r.Register<game::FallbackVideoAd>("FallbackVideoAd");
    r.Register<game::FallbackRewardedVideo>("FallbackRewardedVideo");
    r.Register<game::FallbackRewardedAd>("FallbackRewardedAd");
    r.Register<game::NativeAdCaller>("NativeAdCaller");
    r.Register<game::Randomonoff>("Randomonoff");
    // Lower case because the class is spelled so; changing the case of the string alone would
    // register a different name.
    r.Register<game::floatinghealth>("floatinghealth");
    r.Register<game::DamageManager>("DamageManager");
    r.Register<game::FloatingDamagePooler>("FloatingDamagePooler");
    r.Register<game::FloatingDamage>("FloatingDamage");
    r.Register<game::CameraFacing>("CameraFacing");
    r.Register<game::BarOverHead>("BarOverHead");
    r.Register<game::HealthBarView>("HealthBarView");
    r.Register<game::HitReaction>("HitReaction");
    r.Register<game::CombatFeedback>("CombatFeedback");
    r.Register<game::SoundCues>("SoundCues");
    r.Register<game::LevelBriefing>("LevelBriefing");
    r.Register<game::NextLevel>("NextLevel");
    r.Register<game::FailReason>("FailReason");
    r.Register<game::ClearSummary>("ClearSummary");
    r.Register<game::Ending>("Ending");
    r.Register<game::LevelButtonLook>("LevelButtonLook");
    r.Register<game::EndingPanel>("EndingPanel");
    r.Register<game::MouseLook>("MouseLook");
    r.Register<game::CoinsText>("CoinsText");
    r.Register<game::CharacterAnimation>("CharacterAnimation");
    r.Register<game::PlayerAttack>("PlayerAttack");
    r.Register<game::EnemyAttack>("EnemyAttack");
    r.Register<game::Animal_attack>("Animal_attack");
    r.Register<game::PatrolBehavior>("PatrolBehavior");
    // Declared in combat/ but listed between classes from objectives/: the order here follows
    // neither the folders nor the alphabet.
    r.Register<game::randommove>("randommove");
    r.Register<game::BranchesColect>("BranchesColect");
    r.Register<game::CarryCount>("CarryCount");
    r.Register<game::foodForFemale>("foodForFemale");
    r.Register<game::RotateCoin>("RotateCoin");
    r.Register<game::RingRotate>("RingRotate");
    r.Register<game::Destroy>("Destroy");
    r.Register<game::femaleratwalk>("femaleratwalk");
    r.Register<game::FemaleSkin>("FemaleSkin");
    r.Register<game::EatFood>("EatFood");
    r.Register<game::EatSnack>("EatSnack");
    r.Register<game::DrinkWater>("DrinkWater");
    r.Register<game::IndicateCat>("IndicateCat");
    r.Register<game::catlevel>("catlevel");
}

}  // namespace app
