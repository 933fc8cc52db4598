# A full health meter clears a consumption level 3 s later, whatever filled it: a last food portion (clamped at
# exactly 1), or a health refill bought in the shop on the drinking level. Leaving within the delay cancels it.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true

# Health at 0.8: one portion leaves it at exactly 1 and the level clears 3 s after that frame, not before.
load Level1
dt 0.02
frames 1
set /Canvas/PlayScreen/Life.Image.fillAmount 0.8
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.8
set /Player.position 0,0,-11
frames 1
down /Canvas/PlayScreen/EatButton
# (a crumb takes 2.5 s of holding: 125 frames of 0.02 s)
seconds 2.48
expect @EatFood.foodbool == false
expect @GamePlay.Life.fillAmount == 0.8
frames 1
expect @EatFood.foodbool == true
expect @GamePlay.Life.fillAmount == 1
expect @GamePlay.Shop_Life.fillAmount == 1
up /Canvas/PlayScreen/EatButton
seconds 2.96
expect @GamePlay.Clear.active == false
expect GamePlay::CallClear == 1
expect pref:Score == 0
frames 2
expect @GamePlay.Clear.active == true
expect /Canvas/PlayScreen.active == false
expect GamePlay::CallClear == 0
expect pref:Lock == 1
expect pref:Score == 100
# The calls that keep coming while the bar stays full pay nothing more.
seconds 5
expect pref:Score == 100

# The drinking level: a refill from the shop that fills the meter (0.9 + 0.2, clamped) clears it 3 s later.
load Level2
frames 1
set pref:Score 150
set /Canvas/PlayScreen/Life.Image.fillAmount 0.9
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.9
click /Canvas/PlayScreen/ShopButton
click /Canvas/Shop/Health
expect @GamePlay.Life.fillAmount == 1
expect pref:Score == 50
# (the first frame after the purchase schedules the clear)
seconds 2.98
expect GamePlay::CallClear == 1
frames 2
expect GamePlay::CallClear == 0
expect @GamePlay.Clear.active == true
expect pref:Score == 150
expect pref:Lock == 2

# Leaving the level within the delay drops the pending clears with the scene: the menu sees no reward.
load Level2
frames 1
set /Canvas/PlayScreen/Life.Image.fillAmount 1
seconds 1
load Menu
seconds 5
expect pref:Score == 150
expect GamePlay::CallClear == 1
