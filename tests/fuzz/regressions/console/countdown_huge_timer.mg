load 1
frames 1
set @GamePlay.Timer 3e38
frames 2
