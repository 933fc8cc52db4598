# Which promotion button each draw shows. The draws come from the seeded random numbers (seed 1), so the sequence
# on the test bench is fixed: Five shows buttons 0, 2, 1, 2, 2, 0, 3, ... from 0.5 s on, every 3 s, and first
# shows button 4, the last one, at the draw of 54.5 s.
load TestPromo
frames 1

# Button 2 is drawn at 9.5 s and drawn again at 12.5 s: the button shown before may come again. Hidden by hand
# in between, it is shown again by the second draw.
seconds 9.6
expect @Randomonoff[0].check == 2
expect /Five/B2.active == true
expect tag:Five.count == 1
set /Five/B2.active false
seconds 3
expect @Randomonoff[0].check == 2
expect /Five/B2.active == true
expect tag:Five.count == 1

# The last button of the list is drawn too.
seconds 42
expect @Randomonoff[0].check == 4
expect /Five/B4.active == true
expect tag:Five.count == 1
