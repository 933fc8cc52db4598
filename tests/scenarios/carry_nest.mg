# Nest building (build index 3): the mouse carries the branches to the nest one at a time. Every drop reveals the
# next branch on the nest, four deliveries open the finish behind the fence, and walking into the finish hides
# the play controls and clears the level 3 s later. Branches lie at (-10,0,-10), (10,0,-8), (-12,0,8), (12,0,10)
# and (-4,0,-4); the nest's drop volume is at (0,0,4), the finish in front of the mouse hole in the north fence,
# at (0,0,18).
load Level3
dt 0.02
# The other carry level's counter is a separate one: deliveries here leave it alone.
set foodForFemale::BranchesCount 3
frames 1
expect BranchesColect::BranchesCount == 0
# The HUD counts the twigs at the nest (the other level's counter does not leak in).
expect /TwigCount/Label.Text.text == "Twigs 0/4"
expect /Level/Canvas/Collect.active == false
expect /Level/Canvas/Drop.active == false
expect /Player/Carried.active == false
expect /Nest/Marker.active == false
expect /Finish/Open.active == false
expect /Finish/Gate.active == true
# The first display slot shows before any delivery, the next ones not yet.
expect /Nest/Delivered/Item1.active == true
expect /Nest/Delivered/Item2.active == false

# Empty-handed at the nest: no drop button.
set /Player.position 0,0,4
frames 2
expect /Level/Canvas/Drop.active == false

# At a branch: the collect button; pressing it clicks, shows the branch in the mouth, and the pickup completes
# on the next physics step (the branch loses its tag and goes, the marker comes up).
set /Player.position -10,0,-10
frames 2
expect /Level/Canvas/Collect.active == true
journal clear
click /Level/Canvas/Collect
expect journal sound == 1
expect /Level/Canvas/Collect.active == false
expect /Player/Carried.active == true
expect @BranchesColect.Controls == false
frames 1
expect journal sound "pick up" == 1
expect @BranchesColect.Controls == true
expect @BranchesColect.Colectbool == false
expect tag:branches.count == 4
frames 1
expect /TwigCount/Label.Text.text == "Twigs 0/4 +1"
expect /Nest/Marker.active == true
expect /Level/Canvas/Collect.active == false

# One at a time: at another branch while carrying, no collect button and the branch stays.
set /Player.position 10,0,-8
frames 3
expect /Level/Canvas/Collect.active == false
expect tag:branches.count == 4

# The drop: the button shows on entering the nest; pressing it empties the mouth and counts a delivery, and the
# next frame shows the second branch on the nest. The marker stays up while empty-handed.
set /Player.position 0,0,4
frames 2
expect /Level/Canvas/Drop.active == true
journal clear
click /Level/Canvas/Drop
expect journal sound "drop" == 1
expect journal sound "delivery" == 1
expect /Level/Canvas/Drop.active == false
expect /Player/Carried.active == false
expect @BranchesColect.Controls == false
expect BranchesColect::BranchesCount == 1
frames 1
expect /TwigCount/Label.Text.text == "Twigs 1/4"
expect /Nest/Delivered/Item2.active == true
expect /Nest/Delivered/Item3.active == false
expect /Nest/Marker.active == true
expect foodForFemale::BranchesCount == 3

# Deliveries two and three: every slot shows, the finish stays closed.
set /Player.position 10,0,-8
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,4
frames 2
click /Level/Canvas/Drop
set /Player.position -12,0,8
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,4
frames 2
click /Level/Canvas/Drop
frames 1
expect BranchesColect::BranchesCount == 3
expect /Nest/Delivered/Item4.active == true
expect /Finish/Open.active == false
expect /Finish/Gate.active == true

# The fourth opens the finish.
set /Player.position 12,0,10
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,4
frames 2
click /Level/Canvas/Drop
expect BranchesColect::BranchesCount == 4
frames 1
expect /TwigCount/Label.Text.text == "Twigs 4/4"
expect /Finish/Open.active == true
expect /Finish/Gate.active == false

# A fifth drop with every slot filled empties the mouth and counts nothing.
set /Player.position -4,0,-4
frames 2
click /Level/Canvas/Collect
frames 1
expect @BranchesColect.Controls == true
set /Player.position 0,0,4
frames 2
click /Level/Canvas/Drop
frames 1
expect BranchesColect::BranchesCount == 4
expect /Player/Carried.active == false
expect @BranchesColect.Controls == false

# Into the finish: the controls go at once and the finish volume is spent; the clear follows 3 s later.
set /Player.position 0,0,18
frames 1
expect @Joystick.visible == false
expect @Joystick.activated == false
expect @AttackButton.visible == false
expect /Finish/Open/Zone.tag == "Untagged"
seconds 2.9
expect /Level/Canvas/Clear.active == false
seconds 0.2
expect /Level/Canvas/Clear.active == true
expect pref:Lock == 3
expect pref:Score == 100

# A new attempt starts from no deliveries, the finish closed again.
load Level3
frames 1
expect BranchesColect::BranchesCount == 0
expect /Finish/Open.active == false
expect /Nest/Delivered/Item2.active == false
