# The bite: the attack clip, the bite sound and one ray per snout point along the mouse's forward. On the player
# test bench the rat stands 1.2 ahead of the mouse, within reach of both rays (RayLeft, RayRight).
load TestPlayer
dt 0.025
frames 1

# A press: the bite sound (and the struck rat's), 10 per ray, and the attack clip once, on a layer above the
# movement clips: 0.15 s in, the root joint is exactly at the attack's lunge although "idle" fades back in below it.
journal clear
click /Canvas/Attack
expect journal sound "bite" == 1
expect journal sound "creature hit" == 1
expect @floatinghealth.health == 1480
frames 6
expect @Animation.playing == "idle,attack"
expect /Player/Body/Skeleton/Root.localPosition == 0,0.125,0
seconds 0.5
expect @Animation.playing == "idle"

# From full health two rays kill on the 68th press: 67 leave 160 (a bar of 0.107), the 68th takes it below 0.1.
repeat 66 click /Canvas/Attack
expect @floatinghealth.health == 160
expect /Rat.active == true
click /Canvas/Attack
expect @floatinghealth.health == 140
expect /Rat.active == false
expect GamePlay::KillsCount == 1

# With one ray, 134 bites in (160 left): the 135th leaves the bar at exactly 0.1 and the rat lives, the 136th kills.
load TestPlayer
frames 1
set @PlayerAttack.RayCast[1] none
set @floatinghealth.health 160
click /Canvas/Attack
expect @floatinghealth.health == 150
expect /Rat.active == true
click /Canvas/Attack
expect @floatinghealth.health == 140
expect /Rat.active == false

# An untagged wall in front of the rat takes the bite; so does the air when the rat is out of reach.
load TestPlayer
set /Wall.active true
frames 1
journal clear
click /Canvas/Attack
expect journal sound == 1
expect journal sound "creature hit" == 0
expect @floatinghealth.health == 1500
set /Wall.active false
set @PlayerAttack.RayLength 0.4
frames 1
click /Canvas/Attack
expect @floatinghealth.health == 1500
set @PlayerAttack.RayLength 0.5
click /Canvas/Attack
expect @floatinghealth.health == 1480

# Every level binds its attack button to the player.
load Level1
frames 1
journal clear
click /Canvas/Attack
expect journal sound == 1
expect @Animation.playing == "idle,attack"
