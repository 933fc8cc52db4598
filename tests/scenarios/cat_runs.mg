# Cat levels played through the console with the stick alone.

# Level 12 cleared: three cats pace the middle of the arena; the mouse turns west, runs to the west wall, turns
# north and runs up along it to the finish strip, never within alert distance of a cat.
load 12
dt 0.02
frames 1
journal clear
axis Horizontal -1
seconds 1
axis Horizontal 0
axis Vertical 1
seconds 3.2
axis Vertical 0
axis Horizontal 1
seconds 1
axis Horizontal 0
axis Vertical 1
seconds 6.4
expect /Player.position.x < -15.9
expect /Player.position.z > 15.3
expect @IndicateCat.Indicateimg.color == 0,1,0,1
expect IndicateCat::PlayOneTime == 1
expect @Joystick.activated == false
seconds 3
axis Vertical 0
expect /Level/Canvas/Clear.active == true
expect /Level/Canvas/Fail.active == false
expect pref:Lock == 12
expect journal sound "cat attack" == 0

# Level 9 lost: the mouse waits a second, then runs straight up the middle into the path of the cat, which sees it
# coming (red) and catches it near the middle of the arena; the level fails 5 s later.
load 9
dt 0.02
frames 1
journal clear
seconds 1
axis Vertical 1
seconds 2.6
expect @IndicateCat.Indicateimg.color == 1,0,0,1
expect IndicateCat::PlayOneTime == 1
seconds 0.2
expect IndicateCat::PlayOneTime == 0
expect journal sound "cat attack" == 1
expect /Cat1/CatCamera.active == true
expect /Cat1.PatrolBehavior.enabled == false
seconds 5
axis Vertical 0
expect /Level/Canvas/Fail.active == true
expect /Level/Canvas/Clear.active == false
