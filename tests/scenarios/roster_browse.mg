# The character choice: the level selection's Play leads to it, the arrows browse the six mice, only the selected
# one is shown, and a locked one shows its lock and price and cannot be confirmed.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
frames 1
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level1
click /Canvas/Levels/Next
frames 1
expect MenuGui::number == 6
expect /Canvas/Characters.active == true
expect /Canvas/Levels.active == false

# Character 0 is free: no key is stored, yet it shows no lock or price and can be confirmed.
expect pref:unlock_player0 == 0
expect MenuGui::value_count == 0
expect pref:TruckValue == 0
expect /Canvas/Characters/Left.active == false
expect /Canvas/Characters/Right.active == true
expect /Canvas/Characters/Lock.active == false
expect /Canvas/Characters/Price.active == false
expect /Canvas/Characters/Next.Button.interactable == true
expect /Showcase/Mouse0.active == true
expect /Showcase/Mouse1.active == false

# One step right: a click sound, mouse 1 alone on show, locked.
journal clear
click /Canvas/Characters/Right
expect journal sound == 1
expect MenuGui::value_count == 1
frames 1
expect pref:TruckValue == 1
expect /Showcase/Mouse0.active == false
expect /Showcase/Mouse1.active == true
expect /Canvas/Characters/Left.active == true
expect /Canvas/Characters/Lock.active == true
expect /Canvas/Characters/Price.active == true
expect /Canvas/Characters/Next.Button.interactable == false
click /Canvas/Characters/Next
expect /Canvas/Loading.active == false

# At the last character the right arrow is gone, so the selection cannot leave the roster.
click /Canvas/Characters/Right
frames 1
click /Canvas/Characters/Right
frames 1
click /Canvas/Characters/Right
frames 1
click /Canvas/Characters/Right
frames 1
expect MenuGui::value_count == 5
expect /Showcase/Mouse5.active == true
expect /Canvas/Characters/Right.active == false
click /Canvas/Characters/Right
expect MenuGui::value_count == 5
click /Canvas/Characters/Left
frames 1
expect MenuGui::value_count == 4
expect /Canvas/Characters/Right.active == true

# A selection outside the roster shows no mouse and leaves the camera where it is.
seconds 5
set MenuGui::value_count 7
frames 1
set /"Main Camera".position 1,2,3
frames 3
expect /"Main Camera".position.x == 1
expect /"Main Camera".position.z == 3
expect /Showcase/Mouse4.active == false
expect /Showcase/Mouse5.active == false

# A bought character can be confirmed, and confirming launches the chosen level.
set MenuGui::value_count 3
set pref:unlock_player3 1
frames 1
expect /Canvas/Characters/Lock.active == false
expect /Canvas/Characters/Next.Button.interactable == true
click /Canvas/Characters/Next
frames 1
expect /Canvas/Loading.active == true
seconds 3
frames 1
expect scene.name == "Level1"
