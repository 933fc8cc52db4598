# Cat levels played through the console with the stick alone.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true

# Level 9 cleared: the cat starts at the east end of its round behind the row of cabinets and walks west. The mouse
# runs at once up through the middle gap, past the cat's line well ahead of it, turns east along the far side of
# the room and north into the mouse hole, never within alert distance of the cat.
load 9
dt 0.02
frames 1
journal clear
axis Vertical 1
seconds 5.4
axis Vertical 0
expect /Player.position.z > 11.9
expect @IndicateCat.Indicateimg.color == 0,1,0,1
axis Horizontal 1
seconds 1
axis Horizontal 0
axis Vertical 1
seconds 2.4
axis Vertical 0
expect /Player.position.x > 11.9
axis Horizontal -1
seconds 1
axis Horizontal 0
axis Vertical 1
seconds 1.2
expect /Player.position.z > 15.3
expect @IndicateCat.Indicateimg.color == 0,1,0,1
expect IndicateCat::PlayOneTime == 1
expect @Joystick.activated == false
seconds 3
axis Vertical 0
expect /Level/Canvas/Clear.active == true
expect /Level/Canvas/Fail.active == false
expect pref:Lock == 9
expect journal sound "cat attack" == 0

# Level 9 lost: the mouse waits four seconds, then runs up the middle just as the cat comes past the gap; the cat
# sees it coming (red) and catches it at its line; the level fails 5 s later.
load 9
dt 0.02
frames 1
journal clear
seconds 4.1
axis Vertical 1
seconds 3
expect @IndicateCat.Indicateimg.color == 1,0,0,1
expect IndicateCat::PlayOneTime == 1
seconds 0.6
expect IndicateCat::PlayOneTime == 0
expect journal sound "cat attack" == 1
expect /Cat1/CatCamera.active == true
expect /Cat1.PatrolBehavior.enabled == false
seconds 5
axis Vertical 0
expect /Level/Canvas/Fail.active == true
expect /Level/Canvas/Clear.active == false
