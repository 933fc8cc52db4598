# A snack on a fight level (level 18; Snack1 at (-10, 0, -6), Snack2 at (10, 0, -6)): the eat button inside its
# volume, 2 s of holding gives 0.3 back on the meter and its shop copy and takes the crumb; a meter filled to the
# top does not clear a fight level; the level's pointer keeps to the creatures.
load Level18
dt 0.02
# The rat on the path stays put, so that the test is about eating.
set /Rat1.EnemyAttack.ActivationDistance 0
frames 1
expect tag:Snack.count == 4
expect /Canvas/PlayScreen/EatButton.active == false
set @GamePlay.Life.fillAmount 0.5
set @GamePlay.Shop_Life.fillAmount 0.5
set /Player.position -10,0,-6
frames 2
expect /Canvas/PlayScreen/EatButton.active == true
expect @TargetPointer.target.tag == "Enemy"
down /Canvas/PlayScreen/EatButton
seconds 1
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0.5
expect @GamePlay.Life.fillAmount == 0.5
seconds 1.02
up /Canvas/PlayScreen/EatButton
frames 2
expect @GamePlay.Life.fillAmount == 0.8
expect @GamePlay.Shop_Life.fillAmount == 0.8
expect tag:Snack.count == 3
expect /Canvas/PlayScreen/EatButton.active == false

# The second crumb fills the meter to the top: the rats are still to be beaten, so the level goes on.
set /Player.position 10,0,-6
frames 2
down /Canvas/PlayScreen/EatButton
seconds 2.02
up /Canvas/PlayScreen/EatButton
seconds 5
expect @GamePlay.Life.fillAmount == 1
expect tag:Snack.count == 2
expect /Canvas/Clear.active == false
