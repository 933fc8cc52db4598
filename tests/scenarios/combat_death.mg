# A killable creature: health from the player's bites, the floating bar shown near the player, and the death with
# its dead body, minimap marker, coins tally, vibration and the slow-motion kill camera. Run on the combat test
# bench (no level controller): the player at the origin, Rat1 near it, Rat2 far away.
load TestCombat
dt 0.1
frames 1

# Start: full health whatever the scene holds, the player found, the kill camera switched off.
expect @floatinghealth.health == 1500
expect @floatinghealth.maxHealth == 1500
expect @floatinghealth.Player == /Player
expect /KillCamera.Camera.enabled == false

# The bar floats over the near rat only, turned the way the main camera looks.
expect /Rat1/LifeEnemy.active == true
expect /Rat2/LifeEnemy.active == false
expect /Rat1/LifeEnemy.rotation == 10,0,0
# Only creatures in the fight show a bar: with Rat1 nearer, Rat2 just inside 8 units shows none.
set /Rat2.position 7.99,0,0
frames 1
expect /Rat2/LifeEnemy.active == false
# The nearest creature shows it inside 8 units of the player (the player sinks a little on this bench, hence 7.9),
# and not at 8.
set /Rat1.position -12,0,-9
set /Rat2.position 7.9,0,0
frames 1
expect /Rat2/LifeEnemy.active == true
expect /Rat1/LifeEnemy.active == false
set /Rat2.position 0,0,8
frames 1
expect /Rat2/LifeEnemy.active == false
set /Rat2.position -12,0,5
set /Rat1.position 3,0,2
frames 1
expect /Rat1/LifeEnemy.active == true

# Bites of 10: the bar shows health / maxHealth.
call @floatinghealth.Hit 10
expect @floatinghealth.health == 1490
expect /Rat1/LifeEnemy/healthBar.Image.fillAmount == 0.993333
# 134 bites in, 160 is left. The 135th leaves the bar at 0.1: not below, so the bite lets the rat live.
set @floatinghealth.health 160
call @floatinghealth.Hit 10
expect @floatinghealth.health == 150
expect /Rat1/LifeEnemy/healthBar.Image.fillAmount == 0.1
expect /Rat1.active == true
# The 136th takes the bar below 0.1, and the bite asks for the death with dead body 0.
call @floatinghealth.Hit 10
expect @floatinghealth.health == 140
expect /Rat1/LifeEnemy/healthBar.Image.fillAmount == 0.093333
expect @MapMarker.gameObject == /Rat1
# The rat's head and tail turned, to see them posed alike on the body.
set /Rat1/Body/Skeleton/Root/Chest/Head.rotation 6,120,9
set /Rat1/Body/Skeleton/Root/Hips/Tail1.rotation 350,88,5
journal clear
call @DamageManager.Dead 0

# Counted, paid into the tally, felt; the rat gone from the creatures tagged "Enemy".
expect GamePlay::KillsCount == 1
expect pref:Coinsscore == 20
expect journal vibrate == 1
expect /Rat1.active == false
expect tag:Enemy.count == 1
# The dead body lies where the rat stood, every part posed like the rat's namesake.
expect tag:DeadBody.count == 1
expect /RatDeadBody.position == 3,0,2
expect /RatDeadBody.rotation == 0,90,0
expect /RatDeadBody/Body.position == 3.1,0.2,2
expect /RatDeadBody/Body.rotation == 10,90,5
expect /RatDeadBody/Body/Skeleton/Root/Chest/Head.position == 3.2318068,0.4119473,2.0202637
expect /RatDeadBody/Body/Skeleton/Root/Chest/Head.rotation == 6.000021,120.00006,9.000019
expect /RatDeadBody/Body/Skeleton/Root/Hips/Tail1.rotation == 349.99997,88.00011,5.000005
# Its marker is off the map at once, and gone from the rat by the end of the frame.
expect @MapMarker.enabled == false
# The kill camera takes over in slow motion.
expect /KillCamera.Camera.enabled == true
expect time.timeScale == 0.5

# 2 s of game time are 4 s of real time at half speed: "off" comes on the 40th frame of 0.1 s.
frames 1
expect @MapMarker.gameObject == /Rat2
frames 38
expect time.timeScale == 0.5
expect /KillCamera.Camera.enabled == true
frames 1
expect time.timeScale == 1
expect /KillCamera.Camera.enabled == false
# The dead body goes 3 s of game time after the kill: 1 s after "off", at full speed again.
frames 9
expect tag:DeadBody.count == 1
frames 1
expect tag:DeadBody.count == 0

# A dead body the creature does not have: nothing happens at all.
journal clear
call @DamageManager[1].Dead 1
call @DamageManager[1].Dead -1
frames 1
expect GamePlay::KillsCount == 1
expect pref:Coinsscore == 20
expect journal vibrate == 0
expect /Rat2.active == true
expect @MapMarker.enabled == true
expect tag:DeadBody.count == 0
expect time.timeScale == 1
expect /KillCamera.Camera.enabled == false
