# Which promotion button each draw shows. The draws come from the seeded random numbers (seed 1), the same in
# every build, so the sequence on the test bench is fixed: Five shows buttons 3, 0, 4, 3, 3, 1, 2, 0, 4, ... from
# 0.5 s on, every 3 s.
load TestPromo
frames 1

# The last button of the list is drawn too: button 4 at 6.5 s.
seconds 6.6
expect @Randomonoff[0].check == 4
expect /Five/B4.active == true
expect tag:Five.count == 1

# Button 3 is drawn at 9.5 s and drawn again at 12.5 s: the button shown before may come again. Hidden by hand
# in between, it is shown again by the second draw.
seconds 3
expect @Randomonoff[0].check == 3
expect /Five/B3.active == true
expect tag:Five.count == 1
set /Five/B3.active false
seconds 3
expect @Randomonoff[0].check == 3
expect /Five/B3.active == true
expect tag:Five.count == 1
