# refused: would run more than 100000000 frames
# At a frame time of 1e-30 s, one second is more frames than any count holds.
dt 1e-30
seconds 1
