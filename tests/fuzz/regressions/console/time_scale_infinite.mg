# refused: bad value inf (numbers must be finite
# An endless time scale would make one frame last forever.
load 1
set time.timeScale inf
