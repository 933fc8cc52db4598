# An enemy-kill level lost from the console: walk up, let the rat come and stand there being bitten. One rat takes
# 0.001 of the health meter a frame; below 0.0501 the mouse dies (movement off) and the level fails 5 s later.
load 5
axis Vertical 1
seconds 2.4
axis Vertical 0
seconds 2
# The nearer rat bites; the other, 10.3 away, rests.
expect @EnemyAttack[0].localSpeed == 0
expect /Rat1.Animation.playing == "attack"
expect /Rat2.position == 5,0,6
expect @GamePlay.Life.fillAmount < 0.95
expect /Player.CharacterController.enabled == true

# About 15.8 s of biting at 60 frames a second take the meter to 0.05: the mouse is dead, and its body no longer
# stops the rat's bite ray.
seconds 16
expect @GamePlay.Life.fillAmount == 0.05
expect /Player.CharacterController.enabled == false
expect /Canvas/Fail.active == false
seconds 6
expect /Canvas/Fail.active == true
expect /Canvas/Clear.active == false
expect @GamePlay.Life.fillAmount == 0.05
expect pref:Lock == 0
expect pref:Score == 0
expect tag:Enemy.count == 2
