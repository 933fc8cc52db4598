# An animal hands itself over: away from the player its navigation agent and wanderer move it; within bite range
# it switches both off and bites; when the player leaves the activation range both come back in that same frame
# and it walks off with its move clip, to a new destination from the next physics step.
load TestEnemies
dt 0.02
set /Animal.active true
frames 5
expect /Animal.NavMeshAgent.enabled == true
expect /Animal.randommove.enabled == true
expect /Animal.NavMeshAgent.hasPath == true
expect /Animal.Animation.playing == "run"

# Within bite range (3 of its own 3): agent and wanderer off, frozen, biting: 0.001 of the meter per 1/60 s of
# game time, 0.0012 a frame of 0.02 s.
set /Animal.position -2.5,0,0
frames 1
expect /Animal.NavMeshAgent.enabled == false
expect /Animal.randommove.enabled == false
expect /Animal.Rigidbody.constraints == "freezeAll"
expect @Animal_attack.localSpeed == 0
expect @GamePlay.Life.fillAmount == 0.9988
frames 9
expect /Animal.position == -2.5,0,0
expect /Animal.Animation.playing == "attack"
expect @GamePlay.Life.fillAmount == 0.988

# Between the ranges it chases with its move clip; the wanderer and the agent stay as they were.
set /Player.position 4,0,0
frames 1
expect @Animal_attack.localSpeed == 3.5
expect /Animal.NavMeshAgent.enabled == false
expect /Animal.Animation.playing == "run"

# The player gets away: back to wandering in the same frame; the agent, which forgot its path while off, gets a
# new one at the next physics step.
set /Player.position 0,0,-15
frames 1
expect /Animal.NavMeshAgent.enabled == true
expect /Animal.randommove.enabled == true
expect /Animal.Animation.playing == "run"
expect /Animal.NavMeshAgent.hasPath == false
frames 1
expect /Animal.NavMeshAgent.hasPath == true
expect @GamePlay.Life.fillAmount == 0.988
