# Level 1 played to a clear with the controls: walk forward with the stick into the first food item, hold the eat
# button through a portion, walk on into the second one, eat it too; the full bar clears the level 3 s later with
# its rewards, and the level selection then shows the level's stars and opens level 2.
load Level1
dt 0.02
frames 1
axis Vertical 1
seconds 0.8
axis Vertical 0
frames 5
expect /Canvas/PlayScreen/EatButton.active == true
down /Canvas/PlayScreen/EatButton
seconds 2.6
up /Canvas/PlayScreen/EatButton
frames 1
expect tag:Food.count == 2
expect @GamePlay.Life.fillAmount == 0.65
axis Vertical 1
seconds 1.2
axis Vertical 0
frames 5
expect /Canvas/PlayScreen/EatButton.active == true
down /Canvas/PlayScreen/EatButton
seconds 2.6
up /Canvas/PlayScreen/EatButton
expect @GamePlay.Life.fillAmount == 1
expect tag:Food.count == 1
expect @GamePlay.Clear.active == false
seconds 3
expect @GamePlay.Clear.active == true
expect pref:Lock == 1
expect pref:Score == 100
expect pref:3star1 == 1
expect @Joystick.visible == false
