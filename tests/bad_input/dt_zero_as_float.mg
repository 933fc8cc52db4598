# refused: dt takes a number of seconds above 0, at most 1
# 1e-50 s is 0 as the float each frame runs with.
dt 1e-50
