# Props and the female companion: spinning coins and rings, the self-removing puff, and the female mouse, who
# plays the player's published gait and wears the skin chosen in the menu.
load Level8
# Coins placed alike (heading 0) start at different random headings: about 48.2 and 49.1 degrees with seed 1,
# measured in a frame too short to spin them further.
dt 0.0001
frames 1
expect /Coin1.rotation.y > 1
expect /Coin1.rotation.y < 48.6
expect /Coin2.rotation.y > 48.8
dt 0.025
# One turn per second each: a quarter turn in 0.25 s, the same for both.
set /Coin1.rotation 0,0,0
set /Coin2.rotation 0,0,0
frames 10
expect /Coin1.forward.x > 0.999
expect /Coin2.forward.x > 0.999
# The ring turns 60 degrees a second about the world vertical, even when tilted: its forward keeps its height.
set /Ring1.rotation 30,0,0
frames 60
expect /Ring1.forward.y == -0.5
expect /Ring1.forward.x == 0.8660254
expect /Ring1.forward.z == 0

# The female follows the published gait; the player's own gait publisher is switched off so the test sets it.
set @CharacterAnimation.enabled false
set CharacterAnimation::Femalerat 1
seconds 0.5
expect /Female.Animation.playing == "walk"
expect @femaleratwalk.walkSpeed == 3
# Boosted and walking: still the walking speed.
set CharacterAnimation::Speed true
frames 1
expect @femaleratwalk.walkSpeed == 3
# Boosted and standing: the fading walk clip gets the boost speed; then only idle plays.
set CharacterAnimation::Femalerat 0
frames 1
expect @femaleratwalk.walkSpeed == 5
seconds 0.5
expect /Female.Animation.playing == "idle"
set CharacterAnimation::Speed false
set CharacterAnimation::Femalerat 2
seconds 0.5
expect /Female.Animation.playing == "jumpBite"
# An unknown gait starts nothing: she keeps her last clip.
set CharacterAnimation::Femalerat 7
seconds 0.5
expect /Female.Animation.playing == "jumpBite"

# Her skin is the chosen character's; an index without a skin leaves it as it is.
set MenuGui::value_count 3
frames 1
expect /Female/Body.MeshRenderer.material == "MouseSkin3"
set MenuGui::value_count 9
frames 1
expect /Female/Body.MeshRenderer.material == "MouseSkin3"

# RotateSpeed 0.5 (Coin3 of the nest level): half a turn a second.
load Level3
frames 1
set /Coin3.rotation 0,0,0
seconds 1
expect /Coin3.forward.z < -0.999
seconds 1
expect /Coin3.forward.z > 0.999

# The puff lives 2 s after its first frame at any frame rate.
load TestCarry
dt 0.02
frames 1
frames 97
expect tag:Respawn.count == 1
frames 4
expect tag:Respawn.count == 0
load TestCarry
dt 0.5
frames 4
expect tag:Respawn.count == 1
frames 2
expect tag:Respawn.count == 0
