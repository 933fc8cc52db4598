# Two cats share one danger light: it is red while either of them has the player within its alert distance (4.5),
# whichever cat is updated last, and green only when both are farther. Level 10, both cats held where they are.
load 10
dt 0.02
frames 1
set /Cat1.PatrolBehavior.enabled false
set /Cat2.PatrolBehavior.enabled false
set /Cat1.position 0,0.01,-1.5
set /Cat2.position -19,0.01,11.5
# 3 from the first cat, far from the second.
set /Player.position 0,0.01,-4.5
frames 1
expect @IndicateCat[0].Indicateimg.color == 1,0,0,1
# 3 from the second cat, far from the first.
set /Player.position -19,0.01,8.5
frames 1
expect @IndicateCat[0].Indicateimg.color == 1,0,0,1
# Far from both.
set /Player.position -9,0.01,3
frames 1
expect @IndicateCat[0].Indicateimg.color == 0,1,0,1
expect IndicateCat::PlayOneTime == 1
