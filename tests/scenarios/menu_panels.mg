# The menu's displays of progress, its panels and buttons.

# Progress written by earlier play: levels up to build index 3 cleared, a few ratings, 5 coins.
set pref:Lock 3
set pref:Score 5
set pref:3star2 1
set pref:2star2 1
set pref:1star3 1
set pref:3star18 1
frames 1

# Plain decimal coins in the menu.
expect @MenuGui.Score1.text == "5"
expect @MenuGui.Score2.text == "5"
# "Lock" 3: the first three unlockable buttons (levels 2, 3, 4) and star panels (levels 1, 2, 3) are open.
expect @MenuGui.interactable_btn[0].interactable == true
expect @MenuGui.interactable_btn[1].interactable == true
expect @MenuGui.interactable_btn[2].interactable == true
expect @MenuGui.interactable_btn[3].interactable == false
expect /Canvas/Levels/Level4.Button.interactable == true
expect /Canvas/Levels/Level5.Button.interactable == false
expect @MenuGui.starShow[0].active == true
expect @MenuGui.starShow[1].active == true
expect @MenuGui.starShow[2].active == true
expect @MenuGui.starShow[3].active == false
# Level 2 holds both "3star2" and "2star2": the best rating earned, three stars, only.
expect @MenuGui.star3[1].active == true
expect @MenuGui.star2[1].active == false
expect @MenuGui.star1[1].active == false
expect @MenuGui.star1[2].active == true
expect @MenuGui.star1[0].active == false
expect @MenuGui.star2[0].active == false
expect @MenuGui.star3[0].active == false

# On the level selection the ratings are seen: inside an open star panel, and for level 18 (no star panel) on
# its button.
click /Canvas/Main/Play
frames 1
expect @MenuGui.star3[1].activeInHierarchy == true
expect @MenuGui.star1[2].activeInHierarchy == true
expect @MenuGui.star3[17].activeInHierarchy == true
expect /Canvas/Levels/Level4/Stars.activeInHierarchy == false

# Each panel button opens its panel with a click sound; the back buttons return to panel 0.
journal clear
click /Canvas/Levels/Back
frames 1
expect MenuGui::number == 0
expect /Canvas/Main.active == true
click /Canvas/Main/Settings
frames 1
expect /Canvas/Settings.active == true
expect /Canvas/Main.active == false
# The sliders set the volumes directly.
set @MenuGui.SliderMusic.value 0.25
set @MenuGui.SliderSound.value 0.5
frames 1
expect @MenuGui.music.volume == 0.25
expect @MenuGui.background.volume == 0.5
click /Canvas/Settings/Back
frames 1
click /Canvas/Main/Credits
frames 1
expect MenuGui::number == 3
expect /Canvas/Credits.active == true
click /Canvas/Credits/Back
frames 1
click /Canvas/Main/More
frames 1
expect MenuGui::number == 5
expect /Canvas/MoreGames.active == true
click /Canvas/MoreGames/Back
frames 1
expect /Canvas/Main.active == true
expect /Canvas/MoreGames.active == false
expect journal sound == 7

# Quit asks the application to quit, after the click.
journal clear
click /Canvas/Main/Quit
expect journal quit == 1
expect journal sound == 1

# The video button: the rewarded video plays and pays 50 coins (no click sound, no notice), with the reward's
# sound and the coins'.
journal clear
click /Canvas/Main/Video
seconds 15.1
expect @MenuGui.no_vedio_availbe.active == false
expect pref:Score == 55
expect journal sound "click" == 0
expect journal sound "ad reward" == 1
expect journal sound "coins" == 1
# More than 3 videos counted: the no-video notice for 2 s.
set pref:Watch 4
click /Canvas/Main/Video
expect /Canvas/NoVideo.active == true
seconds 1.9
expect /Canvas/NoVideo.active == true
seconds 0.1
expect /Canvas/NoVideo.active == false
# Its button closes it at once.
click /Canvas/Main/Video
click /Canvas/NoVideo/Ok
expect /Canvas/NoVideo.active == false
