# The menu camera glides to the station of the selected mouse: each frame it covers frame time x 3 of the
# remaining way (the turn frame time x 1.5), never more than all of it. The chosen mouse's skin dresses the player
# in the level, and back in the menu mouse 0 is selected again with the camera gliding in from its scene place.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
dt 0.1
frames 1
# From (-2, 2.4, -6) towards station 0 at (0, 0.9, -2.4): 0.3 of the way.
expect /"Main Camera".position.x == -1.4
expect /"Main Camera".position.y == 1.95
expect /"Main Camera".position.z == -4.92
expect /"Main Camera".rotation.x > 14
seconds 10
expect /"Main Camera".position.x == 0
expect /"Main Camera".position.z == -2.4
expect /"Main Camera".rotation.x == 14
expect /"Main Camera".rotation.y == 0

# A new selection redirects it from where it is; at a large frame time the factor stops at 1 (right on the station).
call @MenuGui.Right_Button
frames 1
expect /"Main Camera".position.x == 1.35
dt 0.5
frames 1
expect /"Main Camera".position.x == 4.5
expect /"Main Camera".position.z == -2.4

# Mouse 3, bought, dresses the player in its skin.
dt 0.1
set MenuGui::value_count 3
set pref:unlock_player3 1
call @MenuGui.Load_level
seconds 3
frames 1
expect scene.name == "Level1"
expect MenuGui::value_count == 3
expect /Player/Body.MeshRenderer.material == "MouseSkin3"

# Back in the menu: mouse 0 again, and the camera starts from its place in the scene.
call @GamePlay.FailCall
click /Canvas/Fail/Menu
frames 2
expect scene.name == "Menu"
expect /"Main Camera".position.x == -2
frames 1
expect MenuGui::value_count == 0
expect pref:TruckValue == 0
expect /Showcase/Mouse0.active == true
expect /Showcase/Mouse3.active == false
expect /"Main Camera".position.x == -1.4
seconds 10
expect /"Main Camera".position.x == 0
