# What a fight shows and sounds like, without changing its numbers. On the player bench the rat stands 1.2 ahead
# of the mouse, within reach of both snout rays.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
load TestPlayer
dt 0.025
frames 1

# A bite: one number over the rat for both rays together, the rat's sound, and its model flashes and is knocked
# back while the rat itself stays put.
journal clear
click /Canvas/Attack
expect journal sound "creature hit" == 1
expect @FloatingDamagePooler.pooler.count == 1
expect @FloatingDamage.textDamage.text == "20"
expect @FloatingDamage.gameObject.active == true
frames 2
expect /Rat/Body.MeshRenderer.flash > 0
expect /Rat/Body.MeshRenderer.offset.z > 0.03
expect /Rat.position == 0,0,1.2
seconds 0.4
expect /Rat/Body.MeshRenderer.flash == 0
expect /Rat/Body.MeshRenderer.offset == 0,0,0

# The bar: green when full, yellow at half, red near the end; the pale trail behind it keeps what the latest bite
# took for a moment, then follows the bar down.
expect /Rat/LifeEnemy/healthBar.Image.color == 0.26946664,0.81946665,0.296,1
set @floatinghealth.health 760
call @floatinghealth.Hit 10
seconds 0.2
expect /Rat/LifeEnemy/healthBar.Image.color == 0.98,0.8,0.15,1
expect /Rat/LifeEnemy/Trail.Image.fillAmount > 0.9
seconds 1.5
expect /Rat/LifeEnemy/Trail.Image.fillAmount == 0.5
call @floatinghealth.Hit 750
seconds 0.2
expect /Rat/LifeEnemy/healthBar.Image.color == 0.9,0.16,0.12,1

# A creature's bite is one cycle of its attack clip that drains the meter: one number over the mouse, one sound,
# one red rim round the screen, one flinch. Its rat bites for half a second a cycle, 0.001 a frame: "-3" at 60 Hz.
load TestEnemies
dt 0.0166667
set /Rat.active true
set /Rat.position -3,0,0
journal clear
frames 2
expect journal sound "bitten" == 1
expect @FloatingDamage.textDamage.text == "-3"
expect /Canvas/PlayScreen/Feedback/EdgePulse.active == true
frames 27
expect journal sound "bitten" == 1
frames 3
expect journal sound "bitten" == 2
expect @FloatingDamagePooler.pooler.count == 2
set /Rat.active false
seconds 0.5
expect /Canvas/PlayScreen/Feedback/EdgePulse.active == false
# The rim and the numbers live on the play overlay, so they go with it when the level ends.
call @GamePlay.FailCall
expect /Canvas/PlayScreen/Feedback.activeInHierarchy == false

# In a level: the mouse flinches on a layer of its own, over whatever it is doing.
load Level4
frames 1
set /Player.position 0,0,-4.2
set /Player.rotation 0,0,0
frames 10
expect /Player.Animation.playing == "idle,hurt"
# The mouse's loss shows beside its health bar, never over the fight, and the bites of a clinch add up there;
# it fades once they stop.
expect /Canvas/PlayScreen/Life/Loss.Text.text == "-3"
expect @FloatingDamagePooler.pooler.count == 0
frames 30
expect /Canvas/PlayScreen/Life/Loss.Text.text == "-6"

# The rat's floating bar faces the view shown: the kill camera's (pitched 42 degrees down) once it cuts in.
set /KillCamera.Camera.enabled true
frames 1
expect /Rat1/LifeEnemy.rotation == 42,0,0
set /KillCamera.Camera.enabled false
frames 1

# The kill: the death's sound, and the kill camera placed close beside the mouse and the rat, looking between them.
set /Rat1.floatinghealth.health 20
journal clear
click /Canvas/Attack
expect /Rat1.active == false
expect journal sound "creature death" == 1
expect /KillCamera.Camera.enabled == true
expect /KillCamera.position.y < 2.2
expect /KillCamera.position.y > 0.5
# The dead body's death clip rolls it onto its side and holds there.
seconds 1
expect tag:DeadBody.count == 1
expect /RatDeadBody/Body/Skeleton/Root.rotation.z > 80
# Once the bites have stopped for a while, the loss fades from beside the health bar.
seconds 2
expect /Canvas/PlayScreen/Life/Loss.Text.text == ""

# Quick bites add up into one number that grows over the rat, its display starting again at each bite, rising 3
# units a step ("20" a bite: both rays strike). A bite after a pause longer than the merge time (1 s) starts a new
# number, in the next lane (one lane width, 50, to the left), so it does not stand on the fading one.
load TestPlayer
dt 0.025
frames 1
click /Canvas/Attack
frames 12
click /Canvas/Attack
frames 12
click /Canvas/Attack
frames 1
expect @FloatingDamagePooler.pooler.count == 1
expect @FloatingDamagePooler.pooler[0].textDamage.text == "60"
expect @FloatingDamagePooler.pooler[0].gameObject.RectTransform.anchoredPosition.x == 640
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 3
frames 5
expect @FloatingDamagePooler.pooler[0].textDamage.gameObject.RectTransform.anchoredPosition.y == 12
seconds 1.1
click /Canvas/Attack
frames 1
expect @FloatingDamagePooler.pooler.count == 2
expect @FloatingDamagePooler.pooler[1].textDamage.text == "20"
expect @FloatingDamagePooler.pooler[1].gameObject.RectTransform.anchoredPosition.x == 590
expect @FloatingDamagePooler.pooler[0].textDamage.text == "60"
