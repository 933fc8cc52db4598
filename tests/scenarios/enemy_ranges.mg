# The two ranges of a biting rat: it acts while the player is within ActivationDistance (10) of animalForDist and
# bites while within attackDist (3) of _me, both boundaries included in the nearer state, both measured here from
# the rat itself; a rat with the component's own ranges (both 10) never chases. The stand-in player is a box at
# the origin; the rats are frozen, so they stand exactly where they are put. A chase leaves its move for the next
# physics step, which is why each chase is followed by a frame in which the rat arrives within bite range.
load TestEnemies
dt 0.0625
set /Rat.active true

# 10.01 away: left alone. It keeps its speed and its heading, plays its rest clip and stays put.
set /Rat.position 10.01,0,0
frames 2
expect @EnemyAttack.localSpeed == 3
expect /Rat.rotation == 0,0,0
expect /Rat.position == 10.01,0,0
expect /Rat.Animation.playing == "run"
expect @GamePlay.Life.fillAmount == 1

# 3.0 away: bitten. It stands (speed 0), cross-fades to the bite clip (0.1 s) and its ray drains both health
# meters, 0.001 per 1/60 s of game time: 0.00375 a frame of 1/16 s.
set /Rat.position 3,0,0
frames 1
expect @EnemyAttack.localSpeed == 0
expect /Rat.Animation.playing == "run,attack"
expect @GamePlay.Life.fillAmount == 0.99625
expect @GamePlay.Shop_Life.fillAmount == 0.99625
# Its turn covers 9 x frame time of the angle left to the player each frame: 56.25% of the 90 degrees, then
# 56.25% of the rest.
expect /Rat.rotation == 0,309.375,0
frames 1
expect /Rat.Animation.playing == "attack"
expect /Rat.rotation == 0,287.2266,0
expect /Rat.position == 3,0,0
expect @GamePlay.Life.fillAmount == 0.9925
expect @GamePlay.Shop_Life.fillAmount == 0.9925

# 3.01 away: chased at the chase speed, without a bite; the move lands at the next physics step (3 x 0.0625).
set /Rat.position 3.01,0,0
frames 1
expect @EnemyAttack.localSpeed == 3
expect /Rat.Animation.playing == "run"
expect @GamePlay.Life.fillAmount == 0.9925
frames 1
expect /Rat.position.x < 2.83
expect @EnemyAttack.localSpeed == 0

# 10.0 away: chased. (10.01 first, to show the resting rat keeps the 0 speed of its last bite.)
set /Rat.position 10.01,0,0
frames 1
expect @EnemyAttack.localSpeed == 0
set /Rat.position 10,0,0
frames 1
expect @EnemyAttack.localSpeed == 3
frames 1
expect /Rat.position.x < 9.82
set /Rat.active false

# The component's own ranges (both 10): within 10 units it bites at once, beyond them it rests; it never moves.
set @GamePlay.Life.fillAmount 1
set /PlainRat.active true
frames 2
expect @EnemyAttack[1].localSpeed == 0
expect /PlainRat.Animation.playing == "ratBite"
expect @GamePlay.Life.fillAmount == 0.9925
set /PlainRat.position 0,0,10
frames 2
expect @EnemyAttack[1].localSpeed == 0
expect /PlainRat.position == 0,0,10
set /PlainRat.position 0,0,10.01
frames 2
expect /PlainRat.Animation.playing == "ratIdle"
expect /PlainRat.position == 0,0,10.01
expect @GamePlay.Life.fillAmount == 0.985
