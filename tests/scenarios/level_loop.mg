# Leaving a level: restart (pause action 2), back to the main menu (3) or to the level selection (4); and the
# player's skin, chosen in the menu, across restarts and returns.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true

# The skin is the one of the selected character; an index outside the six keeps the scene's material.
set MenuGui::value_count 3
load 2
frames 1
expect @GamePlay.MouseSkins.count == 6
expect @GamePlay.MouseBody.MeshRenderer.material == "MouseSkin3"
expect /Player/Body.MeshRenderer.material == "MouseSkin3"
expect /Player.tag == "Player"
expect /Player/Body.MeshRenderer.mesh == "mouse"
set MenuGui::value_count 7
load 2
frames 1
expect @GamePlay.MouseBody.MeshRenderer.material == "MouseSkin0"
set MenuGui::value_count 3

# Restart from the clear panel: the same build index again, a new visit with its kill count at 0 and its clear
# reward armed again; the skin stays.
set GamePlay::KillsCount 3
frames 1
expect /Canvas/PlayScreen/Kills.Text.text == "03"
call @GamePlay.ClearCall
expect pref:Score == 100
journal clear
click /Canvas/Clear/Restart
expect journal scene.load == 1
# The reload happens at the end of the frame; the new visit starts on the frame after.
frames 1
expect scene.buildIndex == 2
expect /Canvas/Clear.active == false
expect GamePlay::CallClear == 0
frames 1
expect GamePlay::KillsCount == 0
expect /Canvas/PlayScreen/Kills.Text.text == "00"
expect GamePlay::CallClear == 1
expect GamePlay::CallFail == 1
expect /Canvas/Clear.active == false
expect @GamePlay.MouseBody.MeshRenderer.material == "MouseSkin3"
call @GamePlay.ClearCall
expect pref:Score == 200

# Restart from the paused game: the time scale stays 0 until the new level start sets it to 1.
call @GamePlay.Paused 0
click /Canvas/Pause/Restart
frames 1
expect /Canvas/Pause.active == false
expect time.timeScale == 0
frames 1
expect time.timeScale == 1
expect /Canvas/Pause.active == false

# 3 from the paused game: the menu scene loads asynchronously (a frame later), at time scale 1, on panel 0, with
# character 0 selected again.
set pref:ads 1
click /Canvas/PlayScreen/PauseButton
journal clear
click /Canvas/Pause/Menu
expect time.timeScale == 1
expect MenuGui::number == 0
expect journal scene.load == 1
frames 1
expect scene.name == "Level2"
frames 1
expect scene.name == "Menu"
frames 1
expect MenuGui::value_count == 0
expect pref:ads == 0
expect /Canvas/Main.active == true
expect /Canvas/Levels.active == false

# The next level shows character 0.
load 2
frames 1
expect @GamePlay.MouseBody.MeshRenderer.material == "MouseSkin0"

# 4 from the paused game: the menu on the level selection, at time scale 1.
click /Canvas/PlayScreen/PauseButton
click /Canvas/Pause/Levels
expect time.timeScale == 1
expect MenuGui::number == 2
frames 1
expect scene.name == "Level2"
frames 1
expect scene.name == "Menu"
frames 1
expect /Canvas/Levels.active == true
expect /Canvas/Main.active == false
# From there a launch runs on game time again: 3 s later the level.
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
seconds 3
expect scene.name == "Level1"

# The fail panel's buttons lead the same ways.
frames 1
call @GamePlay.FailCall
click /Canvas/Fail/Menu
frames 2
expect scene.name == "Menu"
frames 1
expect /Canvas/Main.active == true
load 1
frames 1
call @GamePlay.FailCall
click /Canvas/Fail/Levels
frames 2
frames 1
expect /Canvas/Levels.active == true
load 1
frames 1
call @GamePlay.FailCall
click /Canvas/Fail/Restart
frames 2
expect scene.name == "Level1"
expect /Canvas/Fail.active == false
