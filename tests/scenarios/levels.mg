# Every level scene: it loads and starts with its time limit, the player wired in (dressed in the selected
# character's skin), the joystick driving the player, and the right way to be won: with every creature tagged
# "Enemy" taken away, the enemy-kill levels clear 5 s after they start; the other levels wait for goals of their
# own.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
dt 0.5
set MenuGui::value_count 2

load 1
set tag:Enemy.active false
frames 11
expect scene.name == "Level1"
expect @GamePlay.StartTime == 90
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 2
set tag:Enemy.active false
frames 11
expect scene.name == "Level2"
expect @GamePlay.StartTime == 100
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 3
set tag:Enemy.active false
frames 11
expect scene.name == "Level3"
expect @GamePlay.StartTime == 120
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 4
set tag:Enemy.active false
frames 11
expect scene.name == "Level4"
expect @GamePlay.StartTime == 40
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 5
set tag:Enemy.active false
frames 11
expect scene.name == "Level5"
expect @GamePlay.StartTime == 60
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 6
set tag:Enemy.active false
frames 11
expect scene.name == "Level6"
expect @GamePlay.StartTime == 90
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 7
set tag:Enemy.active false
frames 11
expect scene.name == "Level7"
expect @GamePlay.StartTime == 85
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 8
set tag:Enemy.active false
frames 11
expect scene.name == "Level8"
expect @GamePlay.StartTime == 120
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 9
set tag:Enemy.active false
frames 11
expect scene.name == "Level9"
expect @GamePlay.StartTime == 45
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 10
set tag:Enemy.active false
frames 11
expect scene.name == "Level10"
expect @GamePlay.StartTime == 40
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 11
set tag:Enemy.active false
frames 11
expect scene.name == "Level11"
expect @GamePlay.StartTime == 100
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 12
set tag:Enemy.active false
frames 11
expect scene.name == "Level12"
expect @GamePlay.StartTime == 40
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == false

load 13
set tag:Enemy.active false
frames 11
expect scene.name == "Level13"
expect @GamePlay.StartTime == 120
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 14
set tag:Enemy.active false
frames 11
expect scene.name == "Level14"
expect @GamePlay.StartTime == 110
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 15
set tag:Enemy.active false
frames 11
expect scene.name == "Level15"
expect @GamePlay.StartTime == 130
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 16
set tag:Enemy.active false
frames 11
expect scene.name == "Level16"
expect @GamePlay.StartTime == 135
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 17
set tag:Enemy.active false
frames 11
expect scene.name == "Level17"
expect @GamePlay.StartTime == 150
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true

load 18
set tag:Enemy.active false
frames 11
expect scene.name == "Level18"
expect @GamePlay.StartTime == 160
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
expect @Joystick.target == /Player
expect /Canvas/Clear.active == true
