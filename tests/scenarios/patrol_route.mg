# A patrolling creature walks straight at each patrol point in turn at 2 units/s, waits there a random time within
# [2, 5] s, and goes on to the next point, round and round. Frames of 1/16 s: 0.125 units of walk each.
load TestEnemies
dt 0.0625

# Two points on the ground: P1 6.06 ahead (+z), then P2 6 to the side of it.
set /Patroller.active true
frames 1
expect @PatrolBehavior.patrolBehaviorState == 0
expect @PatrolBehavior.patrolPointIndex == 0
expect @PatrolBehavior.timeToWaitBeforeNextMove == -1
expect /Patroller.Animation.playing == "ratWalk"
expect /Patroller.Rigidbody.useGravity == false
expect /Patroller.position == -10,0,-9.875
frames 7
expect /Patroller.position == -10,0,-9
# 44 frames in it is 0.56 short; the 45th step takes it within 0.5 of P1: it waits, with an idle clip.
frames 36
expect @PatrolBehavior.patrolBehaviorState == 0
frames 1
expect /Patroller.position == -10,0,-4.375
expect @PatrolBehavior.patrolBehaviorState == 1
expect @PatrolBehavior.patrolPointIndex == 0
expect @PatrolBehavior.timeToWaitBeforeNextMove >= 2
expect @PatrolBehavior.timeToWaitBeforeNextMove <= 5
frames 4
expect /Patroller.Animation.playing != "ratWalk"
expect /Patroller.position == -10,0,-4.375

# A wait of 3 (exact in 1/16 s) ends when it drops below 0: 3 - 48 frames is 0, so the 49th frame sets off for P2.
set @PatrolBehavior.timeToWaitBeforeNextMove 3
frames 48
expect @PatrolBehavior.patrolBehaviorState == 1
frames 1
expect @PatrolBehavior.patrolBehaviorState == 0
expect @PatrolBehavior.patrolPointIndex == 1
# The walk clip comes back as it sets off; it faces P2 at the next step.
frames 4
expect /Patroller.Animation.playing == "ratWalk"
expect /Patroller.rotation.y > 85

# Both bounds are included: with min = max = 3 every wait is 3. After P2 the round goes back to P1.
set @PatrolBehavior.delayAtPatrolPointMin 3
set @PatrolBehavior.delayAtPatrolPointMax 3
frames 41
expect @PatrolBehavior.patrolBehaviorState == 1
expect @PatrolBehavior.timeToWaitBeforeNextMove == 3
frames 49
expect @PatrolBehavior.patrolBehaviorState == 0
expect @PatrolBehavior.patrolPointIndex == 0
