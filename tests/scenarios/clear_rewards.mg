# Clearing a level: the reward once per level visit, the unlock mark, and the star rating by the time left.

# Clear build index 9 first: a later clear of a lower index keeps "Lock" at 9, so the levels up to 10 stay open.
load 9
frames 1
call @GamePlay.ClearCall
expect pref:Lock == 9
expect pref:Score == 100

# Build index 3 has a 120 s limit, copied at level start. 60 s left is half: three stars.
load 3
frames 1
expect @GamePlay.StartTime == 120
set @GamePlay.Timer 60
call @GamePlay.ClearCall
expect /Canvas/Clear/Star1.active == true
expect /Canvas/Clear/Star2.active == true
expect /Canvas/Clear/Star3.active == true
expect pref:3star3 == 1
expect pref:2star3 == 0
expect pref:1star3 == 0
expect pref:Lock == 9
expect pref:Score == 200
expect GamePlay::CallClear == 0
# The clear panel replaces the overlay and the play controls; the countdown stops.
expect /Canvas/Clear.active == true
expect /Canvas/PlayScreen.active == false
expect /Canvas/PlayScreen/Map.active == false
expect @Joystick.visible == false
expect @Joystick.activated == false
expect @AttackButton.visible == false
expect GamePlay::flagTimer == 0
frames 10
expect @GamePlay.Timer == 60
frames 1
expect /Canvas/Clear/Coins.Text.text == "200"

# A second clear in the same visit grants nothing: no coins, no rating key, the stars stay.
set @GamePlay.Timer 10
call @GamePlay.ClearCall
expect pref:Score == 200
expect pref:1star3 == 0
expect /Canvas/Clear/Star3.active == true
expect /Canvas/Clear.active == true

# 59.9 s left: two stars.
load 3
frames 1
set @GamePlay.Timer 59.9
call @GamePlay.ClearCall
expect /Canvas/Clear/Star1.active == true
expect /Canvas/Clear/Star2.active == true
expect /Canvas/Clear/Star3.active == false
expect pref:2star3 == 1
expect pref:1star3 == 0
expect pref:Score == 300

# Exactly a third (40 s) is the top of the one-star band.
load 3
frames 1
set @GamePlay.Timer 40
call @GamePlay.ClearCall
expect /Canvas/Clear/Star1.active == true
expect /Canvas/Clear/Star2.active == false
expect /Canvas/Clear/Star3.active == false
expect pref:1star3 == 1

# Just above a third: two stars again (the flag from before cleared so that this visit's shows).
set pref:2star3 0
load 3
frames 1
set @GamePlay.Timer 40.1
call @GamePlay.ClearCall
expect /Canvas/Clear/Star2.active == true
expect /Canvas/Clear/Star3.active == false
expect pref:2star3 == 1
expect pref:Score == 500
# Every rating flag stays: a later clear adds its own and clears none.
expect pref:3star3 == 1
expect pref:1star3 == 1
expect pref:Lock == 9
