# The player's movement clip, its gait for the companion and the speed boost. On the player test bench the mouse
# stands on solid ground; it is put at x = -5, clear of the rat and the move zones, facing +z.
load TestPlayer
dt 0.02
set /Player.position -5,0,-15
frames 2

# Start: standing, no boost, the normal forward speed.
expect @CharacterController.isGrounded == true
expect @Animation.playing == "idle"
expect CharacterAnimation::Speed == false
expect CharacterAnimation::Femalerat == 0
expect @Joystick.verticalSpeed == 5

# Forward on the ground: "walk" at clip speed 3, gait 1, 5 units a second.
axis Vertical 1
seconds 1
expect @Animation.playing == "walk"
expect @CharacterAnimation.walkSpeed == 3
expect CharacterAnimation::Femalerat == 1
expect /Player.position.z > -10.01
expect /Player.position.z < -9.99

# The boost button held: the stick drives at 10, yet walking forward still plays "walk" at 3.
down /Canvas/Attack/Boost
expect CharacterAnimation::Speed == true
seconds 1
expect @Joystick.verticalSpeed == 10
expect @CharacterAnimation.walkSpeed == 3
expect /Player.position.z > -0.01
expect /Player.position.z < 0.01
# Boosted without forward input the clip speed 5 stays, and the mouse idles.
axis Vertical 0
seconds 0.4
expect @CharacterAnimation.walkSpeed == 5
expect @Animation.playing == "idle"
expect CharacterAnimation::Femalerat == 0
# Released: the next frame sets the forward speed back to 5.
up /Canvas/Attack/Boost
expect CharacterAnimation::Speed == false
frames 1
expect @Joystick.verticalSpeed == 5

# Turning on the spot, either way, plays "walk" but leaves the gait and the clip speed as they were.
set CharacterAnimation::Femalerat 7
set @CharacterAnimation.walkSpeed 1.5
axis Horizontal 1
seconds 0.4
expect @Animation.playing == "walk"
expect /Player.rotation.y > 30
axis Horizontal -1
seconds 0.4
expect @Animation.playing == "walk"
expect CharacterAnimation::Femalerat == 7
expect @CharacterAnimation.walkSpeed == 1.5

# In the air "jumpBite" plays whatever the stick does, gait 2; on landing it walks again.
axis Horizontal 0
axis Vertical 1
set /Player.position -5,3,0
frames 2
expect @CharacterController.isGrounded == false
expect CharacterAnimation::Femalerat == 2
seconds 0.4
expect @Animation.playing == "jumpBite"
seconds 1
expect @CharacterController.isGrounded == true
expect CharacterAnimation::Femalerat == 1
expect @Animation.playing == "walk"

# A level binds its boost button to the player; a new player start clears the boost and the gait.
axis Vertical 0
load Level1
frames 1
down /Canvas/Attack/Boost
expect CharacterAnimation::Speed == true
frames 1
expect @Joystick.verticalSpeed == 10
set CharacterAnimation::Femalerat 2
load Level1
frames 1
expect CharacterAnimation::Speed == false
expect CharacterAnimation::Femalerat == 0
