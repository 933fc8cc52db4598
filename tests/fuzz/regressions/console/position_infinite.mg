# refused: bad value inf,0,0 (numbers must be finite
# A non-finite position never reaches the physics.
load 1
frames 1
set /Player.position inf,0,0
