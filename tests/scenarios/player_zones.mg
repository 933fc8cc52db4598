# The move zones: standing in a volume tagged "cave" or "env" freezes the mouse and shows the zone's button; the
# button puts the mouse at the zone's destination at the start of the next frame, and leaving the volume gives
# movement back and hides the button. On the player test bench: CaveZone at (8, 0, 0) leads to CavePoint at
# (-8, 0, 8), EnvZone at (8, 0, -8) to EnvPoint at (-8, 0, -8).
load TestPlayer
dt 0.02
frames 1
# The cave button starts hidden (the env button keeps its scene state, hidden here too).
expect /Zones/CaveBtn.active == false
expect /Zones/EnvBtn.active == false

# Walking into the cave volume: idle, gait 0, movement off, the cave button shows.
set /Player.position 6,0,0
set /Player.rotation 0,90,0
axis Vertical 1
seconds 0.5
expect /Zones/CaveBtn.active == true
expect @CharacterAnimation.enabled == false
expect @CharacterController.enabled == false
expect CharacterAnimation::Femalerat == 0
expect @Animation.playing == "idle"
expect /Player.position.x < 7.5
# The stick, still held, no longer moves it.
set /Player.position.x 7.5
frames 10
expect /Player.position.x == 7.5
axis Vertical 0

# The button: its sound now, the move in the next frame, and the exit from the volume in the one after.
journal clear
click /Zones/CaveBtn
expect journal sound == 1
expect /Player.position.x == 7.5
frames 1
expect /Player.position.x == -8
expect /Player.position.z == 8
frames 1
expect /Zones/CaveBtn.active == false
expect @CharacterAnimation.enabled == true
expect @CharacterController.enabled == true
# It walks on (facing +x as it did).
axis Vertical 1
frames 10
expect /Player.position.x > -7.5

# The env zone alike, without touching the gait.
axis Vertical 0
set /Player.position 8,0,-8
set CharacterAnimation::Femalerat 1
frames 1
expect /Zones/EnvBtn.active == true
expect /Zones/CaveBtn.active == false
expect @CharacterAnimation.enabled == false
expect CharacterAnimation::Femalerat == 1
click /Zones/EnvBtn
frames 2
expect /Player.position.x == -8
expect /Player.position.z == -8
expect /Zones/EnvBtn.active == false
expect @CharacterAnimation.enabled == true
