# A creature's lunge: chasing a player within its lunge range (5) but out of its bite (3), the rat stops and
# crouches for the wind-up (0.48 s), then dashes straight along the line it faced, at 10 units a second for at most
# its lunge distance. A dash that falls short leaves it dazed for 1 s (standing, not biting); one that reaches the
# player ends in the bite. The stand-in player is a box at the origin; the rat starts 4.5 away on the x axis.
load TestEnemies
dt 0.05
set /Rat.active true
set @EnemyAttack.lungeRange 5
set @EnemyAttack.lungeWindup 0.48
set @EnemyAttack.lungeSpeed 10
set @EnemyAttack.lungeDistance 1
set @EnemyAttack.lungeDaze 1
set @EnemyAttack.lungeRest 2
set @EnemyAttack.lungeBody /Rat/Body
set /Rat.position 4.5,0,0

# The wind-up: it stands where it is, turning to the player, its body squatting lower and longer.
frames 5
expect @EnemyAttack.lungeState == 1
expect @EnemyAttack.localSpeed == 0
expect /Rat.position == 4.5,0,0
expect /Rat/Body.localScale.y < 0.9
expect /Rat/Body.localScale.z > 1
frames 5
expect @EnemyAttack.lungeState == 2
expect /Rat/Body.localScale == 1,1,1

# A dash of 1 falls short of the bite (3.5 away): dazed, it neither chases nor bites for 1 s.
frames 6
expect @EnemyAttack.lungeState == 3
expect /Rat.position.x < 3.55
expect /Rat.position.x > 3.45
frames 14
expect @EnemyAttack.lungeState == 3
expect /Rat.position.x > 3.45
expect @GamePlay.Life.fillAmount == 1
# Then it chases again (and bites), and does not lunge before its 2 s of rest are over.
frames 8
expect @EnemyAttack.lungeState == 0
expect /Rat.position.x < 3.45

# A dash long enough reaches the player and ends in the bite.
set @EnemyAttack.lungeDistance 3
set /Rat.position 4.5,0,0
seconds 2
set /Rat.position 4.5,0,0
frames 10
expect @EnemyAttack.lungeState == 2
frames 6
expect @EnemyAttack.lungeState == 0
expect /Rat.position.x < 3.01
expect @GamePlay.Life.fillAmount < 1

# A player who gets beyond the activation range during the wind-up makes it give the lunge up.
set @GamePlay.Life.fillAmount 1
seconds 2.5
set /Rat.position 4.5,0,0
frames 3
expect @EnemyAttack.lungeState == 1
set /Rat.position 10.5,0,0
frames 1
expect @EnemyAttack.lungeState == 0
expect /Rat/Body.localScale == 1,1,1
