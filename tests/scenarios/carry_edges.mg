# Edge cases of carrying, on the carry test bench: branches at x = -6, -8 and -10, the drop volume at (6,0,0)
# with only two display slots, a finish volume at (0,0,8) that is reachable from the start.
load TestCarry
dt 0.02
frames 1

# Collect pressed, then walking off: the branch stays in the mouth, and the pickup completes at the first
# physics step at any branch, not necessarily the one the button was pressed at.
set /Player.position -6,0,0
frames 2
click /Level/Canvas/Collect
set /Player.position 0,0,-4
frames 3
expect /Player/Carried.active == true
expect @BranchesColect.Controls == false
expect /Level/Canvas/Collect.active == false
set /Player.position -10,0,0
frames 1
expect @BranchesColect.Controls == true
expect tag:branches.count == 2
expect /BranchA.tag == "branches"
expect /BranchB.tag == "branches"

# Leaving an item hides its button; leaving the drop volume hides the drop button.
journal clear
set /Player.position 6,0,0
frames 2
expect /Level/Canvas/Drop.active == true
set /Player.position 0,0,-4
frames 2
expect /Level/Canvas/Drop.active == false
expect @BranchesColect.Controls == true
set /Player.position 6,0,0
frames 2
click /Level/Canvas/Drop
set /Player.position -6,0,0
frames 2
expect /Level/Canvas/Collect.active == true
set /Player.position 0,0,-4
frames 2
expect /Level/Canvas/Collect.active == false

# A pickup inside the drop volume: the mouse was already in it, so no drop button until it leaves and comes back.
set /BranchA.position 6,0,0
set /Player.position 6,0,0
frames 2
click /Level/Canvas/Collect
frames 2
expect @BranchesColect.Controls == true
expect /Level/Canvas/Drop.active == false
set /Player.position 0,0,-4
frames 2
set /Player.position 6,0,0
frames 2
expect /Level/Canvas/Drop.active == true

# With two slots the count stops at two: the finish never opens, and a third drop counts nothing.
click /Level/Canvas/Drop
expect BranchesColect::BranchesCount == 2
set /Player.position -8,0,0
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 6,0,0
frames 2
click /Level/Canvas/Drop
frames 2
expect BranchesColect::BranchesCount == 2
expect /Out/Slot2.active == true
expect /FinishFlag.active == false
expect /Gate.active == true

# Any entry into a finish volume clears, opened or not; the volume fires once.
set /Player.position 0,0,8
frames 1
expect /Finish.tag == "Untagged"
expect @Joystick.activated == false
seconds 2.9
expect /Level/Canvas/Clear.active == false
seconds 0.2
expect /Level/Canvas/Clear.active == true
