# The bite's drain: 0.001 of both health meters in every 1/60 s of game time the attack clip plays and the ray
# reaches a bitten tag. One rat biting without pause takes a full meter below 0.0501 in 950 frames of 1/60 s; that
# bite schedules the level's failure 6 s later (and so does every bite after it).
load TestEnemies
set /Rat.active true
set /Rat.position -3,0,0
frames 949
expect @GamePlay.Life.fillAmount == 0.051
expect @GamePlay.Shop_Life.fillAmount == 0.051
# The 950th bite leaves 0.05 (below 0.0501, closer than the console's 1e-4 can tell): the failure follows this
# frame's schedule, 6 s later, which is 360 frames.
frames 1
expect @GamePlay.Life.fillAmount == 0.05
expect @GamePlay.Shop_Life.fillAmount == 0.05
frames 359
expect /Canvas/Fail.active == false
frames 1
expect /Canvas/Fail.active == true
expect /Canvas/Fail/Reason.Text.text == "Bitten too many times"
# It goes on biting: the meters run down to 0 and stay there.
frames 60
expect @GamePlay.Life.fillAmount == 0
expect @GamePlay.Shop_Life.fillAmount == 0
