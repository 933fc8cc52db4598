# Values at the edges of their types play on soundly.

# A huge time scale runs at most 60 fixed steps a frame and drops the rest, so a frame still ends.
load 1
frames 1
set time.timeScale 1e8
frames 2
set time.timeScale 1
frames 1

# The coin text shows every int, the smallest too.
set pref:Score -2147483648
frames 1
expect /Canvas/PlayScreen/Coins.Text.text == "-2147483648"
set pref:Score 2147483647
frames 1
expect /Canvas/PlayScreen/Coins.Text.text == "2147483647"
set pref:Score 7
frames 1
expect /Canvas/PlayScreen/Coins.Text.text == "07"

# A countdown far beyond an int's seconds shows the longest time it can (the huge time scale ended the last one).
load 1
frames 1
set @GamePlay.Timer 1e30
frames 1
expect /Canvas/PlayScreen/TimerBar.Text.text == "33333333:20"
