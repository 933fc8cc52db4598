# The level's countdown (text and time meter), the fail when it runs out, and the enemy-kill levels' own clear.
# Half-second frames keep the times exact.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
dt 0.5

# Build index 1 has a 90 s limit.
load 1
frames 1
expect @GamePlay.StartTime == 90
expect @GamePlay.Timer == 89.5
expect /Canvas/PlayScreen/TimerBar.Text.text == "01:29"

# Minutes and seconds, truncated: 65.5 s shows 01:05, 5.9 s shows 00:05. The meter is the share of time left.
set @GamePlay.Timer 66
frames 1
expect @GamePlay.Timer == 65.5
expect /Canvas/PlayScreen/TimerBar.Text.text == "01:05"
set @GamePlay.Timer 45.5
frames 1
expect /Canvas/PlayScreen/Energy.Image.fillAmount == 0.5
expect /Canvas/PlayScreen/TimerBar.Text.text == "00:45"
set @GamePlay.Timer 6.4
frames 1
expect /Canvas/PlayScreen/TimerBar.Text.text == "00:05"

# Out of time: the countdown stays at 0 and the level fails 2 s later.
set @GamePlay.Timer 0.4
frames 1
expect @GamePlay.Timer == 0
expect /Canvas/PlayScreen/TimerBar.Text.text == "00:00"
expect /Canvas/PlayScreen/Energy.Image.fillAmount == 0
frames 3
expect /Canvas/Fail.active == false
expect /Canvas/PlayScreen.active == true
frames 1
expect /Canvas/Fail.active == true
expect /Canvas/Fail/Reason.Text.text == "Out of time"
expect /Canvas/PlayScreen.active == false
expect /Canvas/PlayScreen/Map.active == false
expect @Joystick.visible == false
expect @AttackButton.visible == false
expect GamePlay::flagTimer == 0
expect GamePlay::CallFail == 0
# The fails queued meanwhile run too and change nothing more; a fail writes nothing and keeps the time scale.
seconds 3
expect /Canvas/Fail.active == true
expect /Canvas/Clear.active == false
expect pref:Score == 0
expect pref:Lock == 0
expect time.timeScale == 1

# A level that is not won by killing (build index 1) never clears by itself.
load 1
seconds 10
expect /Canvas/Clear.active == false
expect GamePlay::CallClear == 1

# An enemy-kill level (build index 4) with no creature tagged "Enemy" about clears 5 s after it starts.
load 4
set tag:Enemy.active false
frames 1
frames 9
expect /Canvas/Clear.active == false
frames 1
expect /Canvas/Clear.active == true
expect pref:Lock == 4
expect pref:3star4 == 1
expect pref:Score == 100

# While something tagged "Enemy" is about (the player stands in for a creature here), it does not clear; once
# the last is gone, it clears 5 s later, rated by the time left when the last went: the clock stops the moment the
# visit is won, at 10.5 s of its 40 s (one star: a third of the limit or less), and does not run on meanwhile.
load 4
set tag:Enemy.active false
set /Player.tag "Enemy"
frames 1
seconds 6
expect /Canvas/Clear.active == false
expect @GamePlay.enemycount == 1
set @GamePlay.Timer 10.5
set /Player.tag "Player"
frames 1
expect @GamePlay.Timer == 10.5
frames 9
expect /Canvas/Clear.active == false
expect @GamePlay.Timer == 10.5
frames 1
expect /Canvas/Clear.active == true
expect /Canvas/Clear/Star2.active == false
expect pref:1star4 == 1
expect pref:Score == 200
# The clears queued by every empty frame since then reward nothing more.
seconds 6
expect pref:Score == 200
