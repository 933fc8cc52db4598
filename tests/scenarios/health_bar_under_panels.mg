# A creature's floating health bar is drawn in the world, so it would show over the dim of a full-screen panel
# (in the shop it read as a second shield bar). It hides while the shop or the fail panel is up and shows again
# once play resumes. The mouse is put next to level 4's rat, where its bar shows.
set AdNetworkSettings::offline true
load 4
dt 0.025
set /Player.position 0,0,-1
frames 2
expect /Rat1/LifeEnemy.active == true
click /Canvas/PlayScreen/ShopButton
frames 2
expect /Canvas/Shop.active == true
expect /Rat1/LifeEnemy.active == false
click /Canvas/Shop/Close
frames 2
expect /Rat1/LifeEnemy.active == true
call @GamePlay.FailCall
frames 2
expect /Rat1/LifeEnemy.active == false
