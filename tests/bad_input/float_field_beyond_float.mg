# refused: bad value 1e39 (numbers must be finite
load 1
set @GamePlay.Timer 1e39
