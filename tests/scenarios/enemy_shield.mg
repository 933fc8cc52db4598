# The shield is armour: a bite takes the shield meter first and only what the shield has not got left comes off
# the health meter; both meters change with their shop copies. Frames of 1/60 s, 0.001 of a meter each.
load TestEnemies
set @GamePlay.Shield.fillAmount 0.0105
set @GamePlay.Shop_Sheild.fillAmount 0.0105
set /Rat.active true
set /Rat.position -3,0,0
frames 10
expect @GamePlay.Shield.fillAmount == 0.0005
expect @GamePlay.Shop_Sheild.fillAmount == 0.0005
expect @GamePlay.Life.fillAmount == 1
expect @GamePlay.Shop_Life.fillAmount == 1
# The bite that empties the shield takes its last 0.0005 and half a bite of health.
frames 1
expect @GamePlay.Shield.fillAmount == 0
expect @GamePlay.Life.fillAmount == 0.9995
expect @GamePlay.Shop_Life.fillAmount == 0.9995
frames 10
expect @GamePlay.Shield.fillAmount == 0
expect @GamePlay.Shop_Sheild.fillAmount == 0
expect @GamePlay.Life.fillAmount == 0.9895
expect @GamePlay.Shop_Life.fillAmount == 0.9895
# A shield bought in the shop takes the next bites again.
set pref:Score 100
click /Canvas/PlayScreen/ShopButton
click /Canvas/Shop/Shield
expect pref:Score == 0
expect @GamePlay.Shield.fillAmount == 0.2
frames 10
expect @GamePlay.Shield.fillAmount == 0.19
expect @GamePlay.Life.fillAmount == 0.9895
