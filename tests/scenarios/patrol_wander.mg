# A wanderer (randommove on an animal with a navigation agent) draws its destinations at physics steps: the first
# on its first physics step, and a new one on every physics step that finds its agent without a path. The player
# is far away, so the animal's attacker leaves the wandering alone.
load TestEnemies
# Frames of half a physics step: only every other frame has a step.
dt 0.01
set /Animal.active true
frames 1
expect /Animal.NavMeshAgent.isOnNavMesh == true
expect /Animal.NavMeshAgent.hasPath == false
frames 1
expect /Animal.NavMeshAgent.hasPath == true
# On the arena's ground: the destination is a point of the mesh inside the walls.
expect /Animal.NavMeshAgent.destination.y < 0.05
expect /Animal.NavMeshAgent.destination.x > -20
expect /Animal.NavMeshAgent.destination.x < 20
expect /Animal.NavMeshAgent.destination.z > -20
expect /Animal.NavMeshAgent.destination.z < 20
expect /Animal.NavMeshAgent.destination != -12,0,12
frames 10
expect /Animal.NavMeshAgent.hasPath == true
expect /Animal.position != -12,0,12

# Its path dropped, the next physics step gives it another.
call /Animal.NavMeshAgent.ResetPath
expect /Animal.NavMeshAgent.hasPath == false
frames 1
expect /Animal.NavMeshAgent.hasPath == false
frames 1
expect /Animal.NavMeshAgent.hasPath == true
