# refused: bad value 1,nan,1 (numbers must be finite
load 1
frames 1
set @BoxCollider.size 1,nan,1
