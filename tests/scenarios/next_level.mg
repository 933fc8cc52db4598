# No dead ends between levels: the clear panel's "Next level" loads the level after this one straight away, after
# a short overlay naming it and its goal, with the chosen character kept, and without an ad of its own. The clear
# and fail panels offer their common buttons in one order. The menu's loading panel briefs the launched level,
# and the roster shows the coin balance beside its prices.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
set pref:Lock 3
frames 1
click /Canvas/Main/Play
frames 1
click /Canvas/Levels/Level4
click /Canvas/Levels/Next
frames 1
expect /Canvas/Characters/Coins.Text.text == "Coins: 0"
set pref:Score 420
frames 1
expect /Canvas/Characters/Coins.Text.text == "Coins: 420"
# A newly shown character starts its spin facing the camera, however far it turned when last shown.
call @MenuGui.Right_Button
frames 100
expect /Mouse1.rotation.y > 200
call @MenuGui.Left_Button
frames 1
call @MenuGui.Right_Button
frames 1
expect /Mouse1.rotation.y < 181
call @MenuGui.Right_Button
frames 1
expect /Canvas/Characters/Price/Label.Text.text == "300 coins"
expect /Canvas/Characters/Price/Buy.activeInHierarchy == true
click /Canvas/Characters/Price/Buy
click /Canvas/Characters/BuyConfirm/Box/Buy
frames 1
expect MenuGui::value_count == 2
click /Canvas/Characters/Next
frames 1
expect /Canvas/Loading.active == true
expect /Canvas/Loading/Level.Text.text == "Level 4: The Rat Behind the Stove"
expect /Canvas/Loading/Goal.Text.text == "Bite every rat"
expect /Canvas/Loading/Tip.Text.text != ""
seconds 3.1
expect scene.buildIndex == 4

# The clear panel: Restart, Levels, Main menu, then Next level; the fail panel the same three in that order.
call @GamePlay.ClearCall
frames 1
expect /Canvas/Clear/Next.active == true
expect /Canvas/Fail/Restart.RectTransform.anchoredPosition == -230,-100,0
expect /Canvas/Fail/Levels.RectTransform.anchoredPosition == 0,-100,0
expect /Canvas/Fail/Menu.RectTransform.anchoredPosition == 230,-100,0
expect /Canvas/Clear/Restart.RectTransform.anchoredPosition == -345,-150,0
expect /Canvas/Clear/Levels.RectTransform.anchoredPosition == -115,-150,0
expect /Canvas/Clear/Menu.RectTransform.anchoredPosition == 115,-150,0
expect /Canvas/Clear/Next.RectTransform.anchoredPosition == 345,-150,0

journal clear
click /Canvas/Clear/Next
expect /Canvas/NextLoading.active == true
expect /Canvas/NextLoading/Title.Text.text == "Level 5: Down the Cellar Steps"
expect /Canvas/NextLoading/Goal.Text.text == "Bite every rat"
expect /Canvas/Clear/Next.activeInHierarchy == false
seconds 1.4
expect scene.buildIndex == 4
seconds 0.2
expect scene.buildIndex == 5
expect journal ad.interstitial.show == 0
frames 1
expect MenuGui::value_count == 2
expect /Canvas/NextLoading.active == false

# The last level has no next one.
load Level18
frames 1
call @GamePlay.ClearCall
frames 1
expect /Canvas/Clear.active == true
expect /Canvas/Clear/Next.active == false
