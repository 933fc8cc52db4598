# Two kills 1 s of game time apart. Each switches the kill camera on at half speed; the time scale is global, so
# the first kill's "off" ends the slow motion of both, and the second "off" repeats it later.
load TestCombat
dt 0.1
frames 1
set GamePlay::KillsCount 0

call @DamageManager.Dead 0
expect time.timeScale == 0.5
# 1 s of game time later.
frames 20
set /KillCamera.Camera.enabled false
call @DamageManager[1].Dead 0
expect GamePlay::KillsCount == 2
expect tag:Enemy.count == 0
expect tag:DeadBody.count == 2
expect /KillCamera.Camera.enabled == true
expect time.timeScale == 0.5

# The first "off", 2 s of game time after the first kill, is 1 s (game time) into the second kill's slow motion.
frames 19
expect time.timeScale == 0.5
frames 1
expect time.timeScale == 1
expect /KillCamera.Camera.enabled == false
# The second "off", 2 s of game time after the second kill, switches the camera off again; the first dead body
# goes at the same moment, 3 s after its kill, and the second 3 s after its own.
set /KillCamera.Camera.enabled true
frames 9
expect /KillCamera.Camera.enabled == true
expect tag:DeadBody.count == 2
frames 1
expect /KillCamera.Camera.enabled == false
expect time.timeScale == 1
expect tag:DeadBody.count == 1
frames 9
expect tag:DeadBody.count == 1
frames 1
expect tag:DeadBody.count == 0
