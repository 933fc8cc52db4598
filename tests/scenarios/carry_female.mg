# Feeding the female (build index 8): the mouse carries food to her one bite at a time; every delivery fills a
# quarter of her bar, and a full bar clears the level 3 s later. Food lies at (-11,0,-9), (11,0,-11), (-13,0,12),
# (13,0,3) and (5,0,-3); the drop volume by the female is at (0,0,8).
load Level8
dt 0.02
frames 1
expect @foodForFemale.Femalebar.fillAmount == 0
expect /FemaleNest/Marker.active == false
expect /FemaleNest/Delivered/Item1.active == true

# Two deliveries: a quarter each.
set /Player.position -11,0,-9
frames 2
click /Level/Canvas/Collect
frames 1
expect @foodForFemale.Controls == true
expect /FemaleNest/Marker.active == true
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
expect foodForFemale::BranchesCount == 1
expect /Level/Canvas/FemaleBar.Image.fillAmount == 0.25
set /Player.position 11,0,-11
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
expect /Level/Canvas/FemaleBar.Image.fillAmount == 0.5

# A restart begins with no deliveries and an empty bar, the food back in place.
load Level8
frames 1
expect foodForFemale::BranchesCount == 0
expect /Level/Canvas/FemaleBar.Image.fillAmount == 0
expect /FemaleNest/Delivered/Item2.active == false
expect tag:branches.count == 5

# The whole feeding, through the drop button's bindings.
set /Player.position -11,0,-9
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
set /Player.position 11,0,-11
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
set /Player.position -13,0,12
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
expect /Level/Canvas/FemaleBar.Image.fillAmount == 0.75
frames 1
expect /FemaleNest/Delivered/Item4.active == true
seconds 4
expect /Level/Canvas/Clear.active == false
set /Player.position 13,0,3
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
expect foodForFemale::BranchesCount == 4
expect /Level/Canvas/FemaleBar.Image.fillAmount == 1
# The next frame sees the full bar; the clear comes 3 s after it.
frames 1
seconds 2.9
expect /Level/Canvas/Clear.active == false
seconds 0.2
expect /Level/Canvas/Clear.active == true
expect pref:Lock == 8
expect pref:Score == 100
# The call repeats every frame while the bar is full, but the reward is paid once; a fifth bite counts nothing.
set /Player.position 5,0,-3
frames 2
click /Level/Canvas/Collect
frames 1
set /Player.position 0,0,8
frames 2
click /Level/Canvas/Drop
seconds 1
expect foodForFemale::BranchesCount == 4
expect /Level/Canvas/FemaleBar.Image.fillAmount == 1
expect pref:Score == 100
