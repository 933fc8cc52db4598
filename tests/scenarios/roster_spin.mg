# The showcase turntable: a fresh one turns 0.5 degrees a frame the positive way, whatever the frame time; a drag
# turns it by the pointer's movement (to the right the negative way), and after release it keeps turning the way
# it was dragged while its step eases by 0.05 a frame back to about 0.5; a tap stops it and it climbs back.
dt 0.25
frames 1
expect /Showcase/Mouse0.rotation.y == 180.5
frames 9
expect /Showcase/Mouse0.rotation.y == 185
expect /Showcase/Mouse0.SpinLogic.i_direction == 1

# Drag to the right, 2 a frame: the frame of the touch only stops the spin.
pointer down
pointerx 2
frames 1
expect /Showcase/Mouse0.SpinLogic.f_difX == 0
expect /Showcase/Mouse0.rotation.y == 185
frames 1
expect /Showcase/Mouse0.SpinLogic.i_direction == -1
expect /Showcase/Mouse0.rotation.y == 183
frames 1
expect /Showcase/Mouse0.SpinLogic.f_difX == 4
expect /Showcase/Mouse0.rotation.y == 179

# Released, it keeps turning the negative way and settles between 0.5 and 0.55 a frame.
pointer up
pointerx 0
frames 1
expect /Showcase/Mouse0.SpinLogic.f_difX == 3.95
expect /Showcase/Mouse0.rotation.y == 175.05
frames 100
expect /Showcase/Mouse0.SpinLogic.i_direction == -1
expect /Showcase/Mouse0.SpinLogic.f_difX >= 0.5
expect /Showcase/Mouse0.SpinLogic.f_difX < 0.55
set /Showcase/Mouse0.rotation 0,180,0
frames 10
expect /Showcase/Mouse0.rotation.y <= 175
expect /Showcase/Mouse0.rotation.y > 174.5

# A drag to the left turns it the positive way, and so does the spin after release.
set /Showcase/Mouse0.rotation 0,180,0
pointer down
pointerx -2
frames 3
expect /Showcase/Mouse0.SpinLogic.i_direction == 1
expect /Showcase/Mouse0.rotation.y > 180
pointer up
pointerx 0
frames 100
expect /Showcase/Mouse0.SpinLogic.i_direction == 1
expect /Showcase/Mouse0.SpinLogic.f_difX >= 0.5

# A tap: the step drops to 0 and climbs back by 0.05 a frame to 0.5.
pointer down
frames 1
pointer up
expect /Showcase/Mouse0.SpinLogic.f_difX == 0
frames 1
expect /Showcase/Mouse0.SpinLogic.f_difX == 0.05
frames 9
expect /Showcase/Mouse0.SpinLogic.f_difX == 0.5
frames 5
expect /Showcase/Mouse0.SpinLogic.f_difX == 0.5
