# The player's death: the level's health meter below 0.0501 plays the death clip, stops the mouse and fails the
# level 5 s later, once. On the player test bench (a level controller that does not clear by itself).
load TestPlayer
dt 0.125
frames 1

# Exactly at the threshold the mouse lives.
set @GamePlay.Life.fillAmount 0.0501
frames 3
expect @PlayerAttack.deadbool == true
expect @CharacterAnimation.enabled == true
expect @Animation.playing == "idle"

# The first frame below it: the death clip alone (every other clip fades out), movement and gait off.
set @GamePlay.Life.fillAmount 0.05
frames 1
expect @PlayerAttack.deadbool == false
expect @CharacterAnimation.enabled == false
expect @CharacterController.enabled == false
frames 1
expect @Animation.playing == "death"
# The stick no longer moves it.
axis Vertical 1
seconds 1
expect /Player.position.z == 0
axis Vertical 0

# The attack button still bites in the 5 s before the fail.
journal clear
click /Canvas/Attack
expect journal sound "bite" == 1
expect @floatinghealth.health == 1480

# The fail panel 5 s (40 frames) after the death's frame, 9 frames ago.
expect /Canvas/Fail.active == false
frames 30
expect /Canvas/Fail.active == false
frames 1
expect /Canvas/Fail.active == true
expect /Canvas/Fail/Reason.Text.text == "Bitten too many times"
expect @GamePlay.PlayScreen.active == false

# Handled once: with the meter still empty nothing asks for another fail, and the mouse stays down.
set /Canvas/Fail.active false
seconds 6
expect /Canvas/Fail.active == false
expect @CharacterAnimation.enabled == false
