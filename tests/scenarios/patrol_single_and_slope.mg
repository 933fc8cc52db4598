# Two routes out of the ordinary. One patrol point: the creature walks to it, waits, and from then on each
# departure ends after one frame's step with a new wait. A point above the creature: it walks the slanted line to
# it, gravity off, and stays up there. Frames of 1/16 s: 0.125 units of walk each.
load TestEnemies
dt 0.0625

set /Lonely.active true
set @PatrolBehavior[1].delayAtPatrolPointMin 1
set @PatrolBehavior[1].delayAtPatrolPointMax 1
# 3.06 ahead: the 21st step ends 0.435 short of it.
frames 20
expect @PatrolBehavior[1].patrolBehaviorState == 0
frames 1
expect @PatrolBehavior[1].patrolBehaviorState == 1
expect /Lonely.position == 10,0,-7.375
# 1 s is 16 frames; the 17th sets off again, towards the same point, and the next step arrives at once.
frames 16
expect @PatrolBehavior[1].patrolBehaviorState == 1
frames 1
expect @PatrolBehavior[1].patrolBehaviorState == 0
expect @PatrolBehavior[1].patrolPointIndex == 0
frames 1
expect @PatrolBehavior[1].patrolBehaviorState == 1
expect @PatrolBehavior[1].timeToWaitBeforeNextMove == 1
expect /Lonely.position == 10,0,-7.25
set /Lonely.active false

# The high point is 3 up and 4 ahead: each unit walked is 0.6 up and 0.8 ahead, nose up along the slant.
set /Climber.active true
frames 8
expect /Climber.position == 10,0.6,5.8
expect /Climber.rotation == 323.1301,0,0
# 37 steps (4.625 of the 5) take it within 0.5 of the point; it waits there in the air.
frames 28
expect @PatrolBehavior[2].patrolBehaviorState == 0
frames 1
expect @PatrolBehavior[2].patrolBehaviorState == 1
expect /Climber.position == 10,2.775,8.7
frames 20
expect /Climber.position == 10,2.775,8.7
