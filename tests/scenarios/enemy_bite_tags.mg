# Whom a bite hurts: the bite ray goes from the creature's RayCast point to the player and drains the health meter
# when the first solid thing it meets is tagged "Player" or, for an enemy, "Female" (the female companion); an
# animal's bite that meets her does nothing. The female stand-in stands between the biter and the player. A bite
# takes 0.001 of the meter per 1/60 s of game time: 0.00375 a frame of 1/16 s.
load TestEnemies
dt 0.0625
set /Female.active true

set /Rat.active true
set /Rat.position -2.5,0,0
frames 10
expect @GamePlay.Life.fillAmount == 0.9625
set /Rat.active false

set @GamePlay.Life.fillAmount 1
set /Animal.active true
set /Animal.position -2.5,0,0
frames 10
expect @Animal_attack.localSpeed == 0
expect /Animal.Animation.playing == "attack"
expect @GamePlay.Life.fillAmount == 1
# With her out of the way the same bite reaches the player.
set /Female.active false
frames 10
expect @GamePlay.Life.fillAmount == 0.9625
set /Animal.active false

# The bite cross-fades the creature's own clip player but asks the model's whether the bite clip plays: with
# another object as its model the rat bites the air.
set @GamePlay.Life.fillAmount 1
set @EnemyAttack.model /PlainRat
set /Rat.active true
frames 10
expect @EnemyAttack.localSpeed == 0
expect /Rat.Animation.playing == "attack"
expect @GamePlay.Life.fillAmount == 1

# Destroy, as a scene binds it, removes the creature's EnemyDestroy (the rat itself) at the end of the frame.
call @EnemyAttack.Destroy
expect tag:Enemy.count == 1
frames 1
expect tag:Enemy.count == 0
