# A level has one caught sequence: after the first catch, coming within reach of the same or another cat does
# nothing (no sound, no camera, the cat patrols on). Loading the level again arms the catch anew.
# Level 10: two cats; the first is held still and walked into, then the player is put right on the second.
load 10
dt 0.02
frames 1
journal clear
set /Cat1.PatrolBehavior.enabled false
set /Cat1.position 0,0.01,-10
set /Player.position 0,0.01,-11
frames 1
expect IndicateCat::PlayOneTime == 0
expect /Cat1/CatCamera.active == true
expect journal sound "cat attack" == 1
# The second cat, still on its round, brought up to the player (it walks on from there).
set /Cat2.position -16,0.01,-15
set /Player.position -16,0.01,-16
frames 2
expect IndicateCat::PlayOneTime == 0
expect /Cat2/CatCamera.active == false
expect /Cat2.PatrolBehavior.enabled == true
expect /Cat2.Animation.playing != "pounce"
expect journal sound "cat attack" == 1
# And the first cat again.
set /Player.position 0,0.01,-10.5
frames 2
expect journal sound "cat attack" == 1
seconds 5
expect /Level/Canvas/Fail.active == true

# A new visit: the catch is armed again and plays its sequence once more.
load 10
dt 0.02
frames 1
expect IndicateCat::PlayOneTime == 1
expect /Cat1/CatCamera.active == false
journal clear
set /Cat2.PatrolBehavior.enabled false
set /Cat2.position 5,0.01,-10
set /Player.position 5,0.01,-11
frames 1
expect IndicateCat::PlayOneTime == 0
expect /Cat2/CatCamera.active == true
expect /Cat1/CatCamera.active == false
expect journal sound "cat attack" == 1
