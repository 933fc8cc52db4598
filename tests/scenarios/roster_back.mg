# Leaving the character choice: a locked mouse is only looked at, so backing out shows again the mouse the player
# plays (the last bought or free one selected); and every mouse the roster shows, on opening and on switching,
# starts its turn facing the camera (yaw 180), not where it had turned to behind the menu.
set AdNetworkSettings::offline true
set pref:unlock_player2 1
seconds 4
expect /Showcase/Mouse0.rotation.y > 200
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
expect /Canvas/Characters.active == true
expect /Showcase/Mouse0.rotation.y == 180.5

# Browsed to Hazel (locked) and back: Pip again, behind the levels and the main menu.
click /Canvas/Characters/Right
frames 1
expect /Showcase/Mouse1.active == true
expect /Showcase/Mouse1.rotation.y >= 180
expect /Showcase/Mouse1.rotation.y <= 180.5
click /Canvas/Characters/Back
frames 1
expect /Canvas/Levels.active == true
expect MenuGui::value_count == 0
expect pref:TruckValue == 0
expect /Showcase/Mouse0.active == true
expect /Showcase/Mouse1.active == false
click /Canvas/Levels/Back
frames 1
click /Canvas/Main/Settings
frames 1
expect /Showcase/Mouse0.active == true
click /Canvas/Settings/Back
frames 1

# Clover is owned: browsed past her to Bramble (locked) and back, Clover stays; the roster reopens on her,
# facing the camera again after turning behind the menu.
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Right
frames 1
click /Canvas/Characters/Right
frames 1
click /Canvas/Characters/Right
frames 1
expect MenuGui::value_count == 3
click /Canvas/Characters/Back
frames 1
expect MenuGui::value_count == 2
expect /Showcase/Mouse2.active == true
expect /Showcase/Mouse3.active == false
seconds 3
expect /Showcase/Mouse2.rotation.y > 200
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
expect /Showcase/Mouse2.rotation.y == 180.5
expect /Canvas/Characters/Next.Button.interactable == true
click /Canvas/Characters/Next
seconds 3
frames 1
expect scene.name == "Level1"
expect /Player/Body.MeshRenderer.material == "MouseSkin2"
