# A short tour of the game, played headless by scripts/play until the window exists: from the menu to level 1,
# a clear, and back to the level selection with level 2 open.
echo == The main menu ==
frames 1
get @MenuGui.Score1.text
get /Canvas/Levels/Level2.Button.interactable

echo
echo == Play opens the level selection; choose level 1 ==
click /Canvas/Main/Play
frames 1
get MenuGui::number
click /Canvas/Levels/Level1
get pref:level

echo
echo == Launch: the loading panel, and the level 3 s later ==
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
frames 1
get /Canvas/Loading.active
seconds 3
frames 1
get scene.name

echo
echo == Level 1 is running: the countdown goes down ==
get /Canvas/PlayScreen/TimerBar.Text.text
seconds 10
get /Canvas/PlayScreen/TimerBar.Text.text
get /Canvas/PlayScreen/Energy.Image.fillAmount

echo
echo == The level is cleared: 100 coins and the stars for the time left ==
call @GamePlay.ClearCall
frames 1
get /Canvas/Clear.active
get /Canvas/Clear/Coins.Text.text
get /Canvas/Clear/Star1.active
get /Canvas/Clear/Star2.active
get /Canvas/Clear/Star3.active
get pref:3star1

echo
echo == Back to the level selection through the clear panel ==
click /Canvas/Clear/Levels
frames 3
get scene.name
get MenuGui::number
get @MenuGui.Score2.text
get /Canvas/Levels/Level1/Stars/Rating3.activeInHierarchy
get /Canvas/Levels/Level2.Button.interactable
echo Level 2 is open.
