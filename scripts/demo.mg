# A short tour of the game, played headless by scripts/play where there is no display: from the menu to level 1,
# the level played to its clear by the autopilot's recorded inputs, the ad between levels, and back to the level
# selection with level 2 open.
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
echo == The autopilot plays level 1 through the stick and the eat button: three crumbs fill the health bar ==
# Its run as it recorded it (build/mousegame --headless --autoplay --scene 1 --record FILE), inputs and frames.
dt 0.016666666666666666
frames 1
axis Vertical 1
frames 35
axis Vertical 0.9
frames 1
axis Vertical 0.8
frames 2
axis Vertical 0.7
frames 2
axis Vertical 0.6
frames 2
axis Vertical 0.5
frames 3
axis Vertical 0.4
frames 4
axis Vertical 0.3
frames 5
axis Vertical 0.2
frames 5
down /Level/Canvas/PlayScreen/EatButton
axis Vertical 0
frames 167
up /Level/Canvas/PlayScreen/EatButton
axis Vertical 1
frames 1
axis Vertical -0.6
axis Horizontal -1
frames 29
axis Vertical 0.5
axis Horizontal 1
frames 4
axis Vertical 0.6
frames 3
axis Vertical 0.7
frames 4
axis Vertical 0.8
frames 3
axis Vertical 0.9
frames 2
axis Horizontal 0.95
frames 1
axis Horizontal 0.85
frames 1
axis Vertical 1
axis Horizontal 0.8
frames 1
axis Horizontal 0.75
frames 1
axis Horizontal 0.7
frames 1
axis Horizontal 0.65
frames 2
axis Horizontal 0.6
frames 1
axis Horizontal 0.55
frames 1
axis Horizontal 0.5
frames 2
axis Horizontal 0.45
frames 2
axis Horizontal 0.4
frames 2
axis Horizontal 0.35
frames 2
axis Horizontal 0.3
frames 3
axis Horizontal 0.25
frames 3
axis Horizontal 0.2
frames 4
axis Horizontal 0.15
frames 5
axis Horizontal 0.1
frames 10
axis Horizontal 0.05
frames 22
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Vertical 0.9
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Vertical 0.8
axis Horizontal 0.05
frames 1
axis Vertical 0.7
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Vertical 0.6
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Vertical 0.5
frames 1
axis Horizontal 0.05
frames 1
axis Vertical 0.4
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Vertical 0.3
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Vertical 0.2
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 2
axis Horizontal 0.05
frames 1
axis Horizontal 0
frames 1
axis Horizontal 0.05
frames 1
down /Level/Canvas/PlayScreen/EatButton
axis Vertical 0
axis Horizontal 0
frames 166
up /Level/Canvas/PlayScreen/EatButton
frames 165
frames 1
get /Canvas/PlayScreen/Life.Image.fillAmount

echo
echo == The level is cleared: 100 coins and the stars for the time left ==
get /Canvas/Clear.active
get /Canvas/Clear/Coins.Text.text
get /Canvas/Clear/Star1.active
get /Canvas/Clear/Star2.active
get /Canvas/Clear/Star3.active
get pref:3star1

echo
echo == Between levels a (simulated) ad: its close button comes after 5 s ==
get /AdScreen/AdFullScreen.active
seconds 6
click /AdScreen/AdFullScreen/AdClose
frames 1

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
