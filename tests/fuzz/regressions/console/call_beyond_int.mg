# refused: Paused takes an integer from -2147483648 to 2147483647
load 1
frames 1
call @GamePlay.Paused 1e30
