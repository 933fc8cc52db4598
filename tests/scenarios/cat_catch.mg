# A cat colours the danger indicator by its distance to the player (red closer than alert 4.5, green otherwise)
# and catches a player closer than Attack 1.5, both tests strict. The catch plays the attack sound, freezes the
# cat in its looping attack clip, cuts to its camera, hides the controls 1 s later and fails the level 5 s later.
# Level 9, its one cat held still at the origin, at the player's height on the ground.
load 9
dt 0.02
frames 1
expect @IndicateCat.Indicateimg.color == 0,1,0,1
expect IndicateCat::PlayOneTime == 1
expect IndicateCat::StunCount == 0
expect /Cat1/CatCamera.active == false
expect /Cat1.Animation.playing == "walk"
set /Cat1.PatrolBehavior.enabled false
set /Cat1.position 0,0.01,0
journal clear

# The indicator: green at exactly the alert distance, red just inside it and all the way in to the attack
# distance, where (at exactly 1.5) nothing is caught.
set /Player.position 0,0.01,-4.5
frames 1
expect @IndicateCat.Indicateimg.color == 0,1,0,1
set /Player.position 0,0.01,-4.4
frames 1
expect @IndicateCat.Indicateimg.color == 1,0,0,1
set /Player.position 0,0.01,-1.5
frames 1
expect @IndicateCat.Indicateimg.color == 1,0,0,1
expect IndicateCat::PlayOneTime == 1
expect /Cat1/CatCamera.active == false
expect journal sound "cat attack" == 0
expect journal sound "cat alert" == 1

# Just inside the attack distance: caught.
set /Player.position 0,0.01,-1.45
frames 1
expect IndicateCat::PlayOneTime == 0
expect journal sound "cat attack" == 1
expect /Cat1/CatCamera.active == true
expect /Cat1.Animation.playing == "walk,pounce"
frames 6
expect /Cat1.Animation.playing == "pounce"

# The first second after the catch the player keeps every control and can still walk away; the indicator keeps
# following the distance, and walking back in catches nothing more (no second sound).
axis Vertical -1
seconds 0.7
axis Vertical 0
expect /Player.position.z < -4.5
expect @IndicateCat.Indicateimg.color == 0,1,0,1
expect @Joystick.visible == true
expect @Joystick.activated == true
expect @AttackButton.visible == true
expect /Level/Canvas/PlayScreen.active == true
set /Player.position 0,0.01,-1
frames 2
expect @IndicateCat.Indicateimg.color == 1,0,0,1
expect journal sound "cat attack" == 1

# 1 s after the catch (50 frames, 7 of them left): the HUD, touch panel and map go, the joystick is hidden but
# stays active, the attack button is hidden and off. The level has not failed yet.
frames 6
expect /Level/Canvas/PlayScreen.active == true
frames 1
expect /Level/Canvas/PlayScreen.active == false
expect /Level/Canvas/Touch.active == false
expect /Level/Canvas/PlayScreen/Map.active == false
expect @Joystick.visible == false
expect @Joystick.activated == true
expect @AttackButton.visible == false
expect @AttackButton.activated == false
expect /Level/Canvas/Fail.active == false

# 5 s after the catch the level fails; the cat stays where it stood, in its attack clip, its camera on.
frames 199
expect /Level/Canvas/Fail.active == false
frames 1
expect /Level/Canvas/Fail.active == true
expect /Level/Canvas/Fail/Reason.Text.text == "Caught by the cat"
expect /Level/Canvas/Clear.active == false
expect /Cat1.position == 0,0.01,0
expect /Cat1.Animation.playing == "pounce"
expect /Cat1/CatCamera.active == true
expect journal sound "cat attack" == 1
expect pref:Lock == 0

# Caught with a second on the clock: the clock stops at the catch, so the fail that follows 5 s later is the
# cat's, not the clock's.
load 9
frames 1
set /Cat1.PatrolBehavior.enabled false
set /Cat1.position 0,0.01,0
set @GamePlay.Timer 1
set /Player.position 0,0.01,-1
frames 1
expect IndicateCat::PlayOneTime == 0
seconds 5.1
expect @GamePlay.Timer == 0.98
expect /Level/Canvas/Fail.active == true
expect /Level/Canvas/Fail/Reason.Text.text == "Caught by the cat"
