# The first enemy-kill level played to its clear from the console: walk up the arena, let the rat come, bite it
# to death with the attack button and wait for the level to clear. The rat rests 12 ahead until the player is
# within its 10 units, then runs at the player and bites from 1 unit; the level's twelve bite rays strike it, 120 a
# press.
load 4
expect tag:Enemy.count == 1
expect @GamePlay.Life.fillAmount == 1
axis Vertical 1
seconds 2
axis Vertical 0
seconds 0.5
# The rat stands at the player's snout, biting; the player is pressed against it.
expect @EnemyAttack.localSpeed == 0
expect /Rat1.Animation.playing == "attack"
expect @GamePlay.Life.fillAmount < 1
expect @GamePlay.Life.fillAmount > 0.9

# 11 presses leave it 180 of its 1500 (the bar at 0.12, not below 0.1); the 12th kills it.
repeat 11 click /Canvas/Attack
expect /Rat1.floatinghealth.health == 180
expect /Rat1.active == true
click /Canvas/Attack
expect /Rat1.active == false
expect GamePlay::KillsCount == 1
expect tag:Enemy.count == 0
expect time.timeScale == 0.5

# 5 s of game time later (the first 2 at half speed under the kill camera) the level clears with three stars.
seconds 6.5
expect /Canvas/Clear.active == false
seconds 1
expect /Canvas/Clear.active == true
expect /Canvas/Fail.active == false
expect pref:Lock == 4
expect pref:Score == 100
expect pref:3star4 == 1
