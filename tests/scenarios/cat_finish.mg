# The finish of a cat level: a trigger strip along the north wall tagged "Finsh". Walking into it hides the
# joystick (and switches it off) and the attack button at once, retags the strip so it fires once, and clears the
# level 3 s later. Level 10, two cats pacing the middle; the player is put by the west wall, out of their reach.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
load 10
dt 0.02
frames 1
expect tag:Finsh.count == 1
set /Player.position -16,0.01,14.9
frames 1
journal clear
axis Vertical 1
frames 5
expect tag:Finsh.count == 1
expect @Joystick.visible == true
expect @AttackButton.visible == true
# 0.1 s of walk takes the mouse's body over the strip's edge; the next frame's physics step finds it there.
frames 1
expect tag:Finsh.count == 0
expect /Finish.tag == "Untagged"
expect @Joystick.visible == false
expect @Joystick.activated == false
expect @AttackButton.visible == false
expect @AttackButton.activated == true
expect /Level/Canvas/Clear.active == false
axis Vertical 0

# Out of the strip and back in: nothing fires again. 3 s after the entry (150 frames) the level clears.
set /Player.position -16,0.01,13
frames 20
set /Player.position -16,0.01,17
frames 129
expect /Level/Canvas/Clear.active == false
frames 1
expect /Level/Canvas/Clear.active == true
expect pref:Lock == 10
expect /Level/Canvas/Fail.active == false

# The finish decides the visit cleared at once: a cat that reaches the mouse 1 s later catches nobody, and the
# level clears at +3 s with no fail panel after it.
load 10
dt 0.02
frames 1
set /Player.position -16,0.01,16
frames 1
expect tag:Finsh.count == 0
expect GamePlay::Outcome == 1
seconds 1
set /Cat1.PatrolBehavior.enabled false
set /Cat1.position -16,0.01,15
frames 1
expect IndicateCat::PlayOneTime == 1
seconds 2.1
expect /Level/Canvas/Clear.active == true
expect /Level/Canvas/Fail.active == false
expect pref:Lock == 10
seconds 3
expect /Level/Canvas/Fail.active == false
expect /Level/Canvas/Clear.active == true

# Caught first, the mouse walking on into the finish in its last second is not saved by it: no clear, no coins.
set pref:Lock 0
set pref:Score 0
load 10
dt 0.02
frames 1
set /Cat1.PatrolBehavior.enabled false
set /Cat1.position -16,0.01,15
set /Player.position -16,0.01,15.2
frames 1
expect IndicateCat::PlayOneTime == 0
expect GamePlay::Outcome == 2
set /Player.position -16,0.01,16
frames 1
expect tag:Finsh.count == 1
seconds 6
expect /Level/Canvas/Fail.active == true
expect /Level/Canvas/Clear.active == false
expect pref:Lock == 0
expect pref:Score == 0
