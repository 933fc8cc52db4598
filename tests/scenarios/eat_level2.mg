# Level 2 played to a clear with the controls: from the start by the bathtub walk straight ahead with the stick,
# past the sleeping rat (7 to the side, beyond its waking range), to the first water spot and hold the drink button; at 0.12 per second the health bar is full from 0.3 after about 5.9 s, before the portion is done
# (the spot stays), and the level clears 3 s later with its rewards.
load Level2
dt 0.02
frames 1
expect @GamePlay.Life.fillAmount == 0.3
axis Vertical 1
seconds 5.9
axis Vertical 0
frames 5
expect /Canvas/PlayScreen/DrinkButton.active == true
down /Canvas/PlayScreen/DrinkButton
seconds 5.8
expect @GamePlay.Life.fillAmount < 1
seconds 0.1
expect @GamePlay.Life.fillAmount == 1
expect @GamePlay.Shop_Life.fillAmount == 1
up /Canvas/PlayScreen/DrinkButton
expect tag:Water.count == 2
expect @GamePlay.Clear.active == false
seconds 3
expect @GamePlay.Clear.active == true
expect /Canvas/PlayScreen.active == false
expect pref:Lock == 2
expect pref:Score == 100
expect pref:3star2 == 1
