# The whole loop on a fresh store: the menu, the launch of level 1, a clear, the way back to the level
# selection, and the launch of the level that the clear opened.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true

# The menu scene is loaded but has not started: its star panels are still shown as in the scene.
expect scene.name == "Menu"
expect @MenuGui.starShow[0].active == true
set pref:ads 7
frames 1

# Menu start: "ads" back to 0 and every star panel hidden.
expect pref:ads == 0
expect @MenuGui.starShow.count == 17
expect @MenuGui.starShow[0].active == false
expect @MenuGui.starShow[8].active == false
expect @MenuGui.starShow[16].active == false
# A fresh store: no coins, and of the levels only the first is open.
expect @MenuGui.Score1.text == "0"
expect @MenuGui.Score2.text == "0"
expect /Canvas/Levels/Level1.Button.interactable == true
expect @MenuGui.interactable_btn.count == 17
expect @MenuGui.interactable_btn[0].interactable == false
expect @MenuGui.interactable_btn[1].interactable == false
expect @MenuGui.interactable_btn[2].interactable == false
expect @MenuGui.interactable_btn[3].interactable == false
expect @MenuGui.interactable_btn[4].interactable == false
expect @MenuGui.interactable_btn[5].interactable == false
expect @MenuGui.interactable_btn[6].interactable == false
expect @MenuGui.interactable_btn[7].interactable == false
expect @MenuGui.interactable_btn[8].interactable == false
expect @MenuGui.interactable_btn[9].interactable == false
expect @MenuGui.interactable_btn[10].interactable == false
expect @MenuGui.interactable_btn[11].interactable == false
expect @MenuGui.interactable_btn[12].interactable == false
expect @MenuGui.interactable_btn[13].interactable == false
expect @MenuGui.interactable_btn[14].interactable == false
expect @MenuGui.interactable_btn[15].interactable == false
expect @MenuGui.interactable_btn[16].interactable == false
expect @MenuGui.star1.count == 18
expect @MenuGui.star2.count == 18
expect @MenuGui.star3.count == 18
expect @MenuGui.menu_items[0].active == true
expect @MenuGui.menu_items[2].active == false

# Play opens the level selection; the launch button stays hidden until a level is chosen.
journal clear
click /Canvas/Main/Play
expect journal sound == 1
frames 1
expect MenuGui::number == 2
expect /Canvas/Levels.active == true
expect /Canvas/Main.active == false
expect @MenuGui.NextLvlBtn.active == false

# The launch with no level ever chosen: "level" 0 becomes 1, the loading panel shows at once and build index 1
# loads 3 s later, not before.
journal clear
call @MenuGui.Load_level
expect pref:level == 1
expect pref:ads == 1
expect MenuGui::number == 4
frames 1
expect /Canvas/Loading.active == true
expect /Canvas/Levels.active == false
frames 178
expect scene.buildIndex == 0
expect journal scene.load == 0
frames 1
expect journal scene.load == 1
expect scene.buildIndex == 1

# Level start, on the first frame of the level scene.
frames 1
expect scene.name == "Level1"
expect GamePlay::my_Scene == 1
expect GamePlay::CallClear == 1
expect GamePlay::CallFail == 1
expect GamePlay::flagTimer == 1
expect @GamePlay.StartTime == 90
expect /Canvas/Touch.active == true
expect /Canvas/Pause.active == false
expect /Canvas/Clear.active == false
expect /Canvas/Shop.active == false
# Level 1 is an eating level: it starts hungry, its health meter and the shop copy at 0.3.
expect /Canvas/PlayScreen/Life.Image.fillAmount == 0.3
expect /Canvas/Shop/Shop_Life.Image.fillAmount == 0.3
# The shield starts empty: it is armour to buy, which bites take before the health meter.
expect /Canvas/PlayScreen/Shield.Image.fillAmount == 0
expect /Canvas/Shop/Shop_Sheild.Image.fillAmount == 0
expect pref:ads == 1

# Clear it with plenty of time left: three stars, 100 coins, level 1 becomes the unlock mark.
call @GamePlay.ClearCall
expect pref:3star1 == 1
expect pref:Score == 100
expect pref:Lock == 1
frames 1
expect /Canvas/PlayScreen/Coins.Text.text == "100"

# Leave through the clear panel's level selection: the menu opens on panel 2, now showing level 1's stars and
# level 2 open.
journal clear
click /Canvas/Clear/Levels
expect MenuGui::number == 2
expect journal scene.load == 1
frames 2
expect scene.name == "Menu"
frames 1
expect pref:ads == 0
expect /Canvas/Levels.active == true
expect @MenuGui.Score2.text == "100"
expect @MenuGui.starShow[0].active == true
expect @MenuGui.starShow[1].active == false
expect @MenuGui.star3[0].activeInHierarchy == true
expect @MenuGui.star2[0].active == false
expect @MenuGui.interactable_btn[0].interactable == true
expect @MenuGui.interactable_btn[1].interactable == false

# Choose level 2: stored at once, and the launch button shows; the launch loads it 3 s later.
# (Level 3 is still closed: the click does nothing.)
click /Canvas/Levels/Level3
expect MenuGui::lvlToLoad == 0
click /Canvas/Levels/Level2
expect pref:level == 2
expect MenuGui::lvlToLoad == 2
expect @MenuGui.NextLvlBtn.active == true
click /Canvas/Levels/Next
frames 1
click /Canvas/Characters/Next
seconds 3
expect scene.name == "Level2"
frames 1
expect GamePlay::my_Scene == 2
expect @GamePlay.StartTime == 100
