# The promotion buttons' rotation on the test bench: Five rotates five buttons tagged "Five" (all placed shown),
# One a single button placed hidden, Empty no buttons (its draw index placed at 3).
load TestPromo
frames 1

# Before the first draw, half a second after the first frame, the buttons show as the scene placed them.
seconds 0.45
expect tag:Five.count == 5
expect /One/B0.active == false
seconds 0.1
expect tag:Five.count == 1
expect @Randomonoff[0].check >= 0
expect @Randomonoff[0].check <= 4
expect /One/B0.active == true
expect @Randomonoff[1].check == 0
expect @Randomonoff[2].check == 3

# The next draw comes 3 s after the first, not before: with every button hidden by hand, nothing shows until then.
set /Five/B0.active false
set /Five/B1.active false
set /Five/B2.active false
set /Five/B3.active false
set /Five/B4.active false
seconds 2.85
expect tag:Five.count == 0
seconds 0.2
expect tag:Five.count == 1

# The draws run on game time: frozen at time scale 0, none comes however long the wait.
set /Five/B0.active false
set /Five/B1.active false
set /Five/B2.active false
set /Five/B3.active false
set /Five/B4.active false
set time.timeScale 0
seconds 20
expect tag:Five.count == 0
set time.timeScale 1
seconds 3
expect tag:Five.count == 1

# A single button is shown at every draw; an empty list leaves everything, its draw index included, as it was.
expect /One/B0.active == true
expect @Randomonoff[1].check == 0
expect @Randomonoff[2].check == 3
