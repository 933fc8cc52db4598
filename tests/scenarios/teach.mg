# What the levels teach: the goal card, the pointer at the current target and level 1's hints.
# The ad networks stay offline: no full-screen ad covers the pause menu here.
set AdNetworkSettings::offline true

# The goal card shows the level's name, goal and tip from assets/levels.json at the start, for 4 s of real time.
load Level1
dt 0.02
frames 2
expect /Canvas/GoalCard.active == true
expect /Canvas/GoalCard/Title.Text.text == "Level 1: Crumbs Under the Table"
expect /Canvas/GoalCard/Goal.Text.text == "Eat until your health is full"
seconds 3.8
expect /Canvas/GoalCard.active == true
seconds 0.3
expect /Canvas/GoalCard.active == false
# It is a card at the foot of the screen, between the stick and the bite, clear of the mouse and what lies ahead.
expect /Canvas/GoalCard.RectTransform.anchoredPosition.y == 16
# Again from the pause menu, over the paused game (real time still counts), and away at a tap. The start's card
# goes when the pause menu opens. Over the menu the card stands in for its title, clear of its buttons, and it
# goes when the menu closes.
load Level1
frames 2
click /Canvas/PlayScreen/PauseButton
frames 1
expect /Canvas/GoalCard.active == false
frames 1
click /Canvas/Pause/Goal
frames 1
expect /Canvas/GoalCard.active == true
expect /Canvas/GoalCard.RectTransform.anchoredPosition.y == -40
expect /Canvas/Pause/Title.active == false
expect time.timeScale == 0
click /Canvas/GoalCard
frames 1
expect /Canvas/GoalCard.active == false
expect /Canvas/Pause/Title.active == true
expect /Canvas/GoalCard.RectTransform.anchoredPosition.y == 16
click /Canvas/Pause/Goal
seconds 4.1
expect /Canvas/GoalCard.active == false
click /Canvas/Pause/Goal
frames 1
click /Canvas/Pause/Resume
frames 2
expect time.timeScale == 1
expect /Canvas/GoalCard.active == false

# Level 1's hints, one at a time, each gone once done: the stick, then (in the crumb) the eat button, then the way
# on to the next crumb until it is eaten too.
load Level1
dt 0.02
frames 2
expect @LevelHints.step == 0
expect /HintPanel.active == true
expect /HintPanel/Label.Text.text == "Drag the stick (or W A S D) to walk"
expect @TargetPointer.target == /Food1
expect @Minimap.hasTarget == true
expect @Minimap.targetPosition == 0,0,-11
axis Vertical 1
seconds 0.8
axis Vertical 0
frames 5
expect @LevelHints.step == 1
expect /HintPanel/Label.Text.text == "Hold the eat button to eat the crumb"
down /Canvas/PlayScreen/EatButton
seconds 10.1
up /Canvas/PlayScreen/EatButton
frames 2
expect @LevelHints.step == 2
expect /HintPanel.active == true
expect /HintPanel/Label.Text.text == "Follow the yellow arrow to the next crumb: eat until Health is full"
# The eaten crumb is gone: the pointer moves on to the next.
expect @TargetPointer.target == /Food2
# Out of view (behind the mouse) the arrow is held at the screen's edge.
set /Food2.position 0,0,-19
frames 2
expect @ScreenArrow.visible == true
expect @ScreenArrow.position.y < 0.1
# The next crumb eaten, the last hint goes.
set /Food2.position 0,0,-11
frames 3
down /Canvas/PlayScreen/EatButton
seconds 10.1
up /Canvas/PlayScreen/EatButton
frames 2
expect @LevelHints.step == 3
expect /HintPanel.active == false

# The nest level: the nearest twig, then with a twig in the mouth the nest.
load Level3
frames 2
expect @TargetPointer.target == /Branch1
set /Player.position -10,0,-10
frames 3
click /Level/Canvas/Collect
frames 2
expect /Player/Carried.active == true
expect @TargetPointer.target == /Nest/Zone

# A fight level points at the nearest creature, a cat level at the mouse hole.
load Level4
frames 2
expect @TargetPointer.target == /Rat1
load Level9
frames 2
expect @TargetPointer.target == /Finish
expect @ScreenArrow.visible == true

