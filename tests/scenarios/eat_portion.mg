# Eating on level 1 (health starts at 0.3 on the meter and its shop copy; Food1 straight ahead at (0, 0, -11)):
# the eat button inside a food volume, the portion bar filling at 0.4 per second of holding (a crumb in 2.5 s)
# while the crumb being eaten and the bite at the snout shrink, a release that keeps the fill, the +0.35 of a full portion on both meters, and the item taken on the next physics step.
load Level1
dt 0.02
frames 1
expect /Canvas/PlayScreen/EatButton.active == false
expect /Player/Crumb.active == false
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0
expect @GamePlay.Life.fillAmount == 0.3
expect @GamePlay.Shop_Life.fillAmount == 0.3
expect tag:Food.count == 3
expect @Minimap.markerCount == 3

# Inside the volume the button shows.
set /Player.position 0,0,-11
frames 1
expect /Canvas/PlayScreen/EatButton.active == true

# Holding: the click, the crumb at the snout, the eating clip on its own layer, and 0.4 of a portion per second;
# the crumb on the floor (scale 0.8) and the one at the snout (0.08) shrink with the bar, to 0.3 of their size.
journal clear
down /Canvas/PlayScreen/EatButton
expect journal sound == 1
expect /Player/Crumb.active == true
expect @EatFood.Colectbool == true
seconds 1.5
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0.6
expect /Food1/Look.localScale.x == 0.464
expect /Player/Crumb.localScale.x == 0.0464
# (the gait keeps its idle clip going underneath, on layer 0)
expect @Animation.playing == "idle,eat"
expect @GamePlay.Life.fillAmount == 0.3

# Releasing keeps the fill, and it does not drain while nothing is held.
journal clear
up /Canvas/PlayScreen/EatButton
expect journal sound == 1
expect /Player/Crumb.active == false
expect @EatFood.Colectbool == false
seconds 5
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0.6
expect @GamePlay.Life.fillAmount == 0.3

# Pressing again goes on from 0.6: just under 1 s more is not yet a portion, and nothing is given.
down /Canvas/PlayScreen/EatButton
seconds 0.96
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount > 0.98
expect @GamePlay.Life.fillAmount == 0.3
expect @EatFood.foodbool == false

# The frame the bar fills: +0.35 on both meters at once, the bar empty again, the hold over, the crumb hidden, the
# item still there (owed).
frames 2
expect @EatFood.foodbool == true
expect @EatFood.Colectbool == false
expect /Player/Crumb.active == false
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0
expect @GamePlay.Life.fillAmount == 0.65
expect @GamePlay.Shop_Life.fillAmount == 0.65
expect tag:Food.count == 3

# The next frame's physics step takes it: off the map at once, untagged, the button hidden, nothing owed.
frames 1
expect tag:Food.count == 2
expect @Minimap.markerCount == 2
expect /Canvas/PlayScreen/EatButton.active == false
expect @EatFood.foodbool == false
expect @GamePlay.Life.fillAmount == 0.65
# Still held down, the button does nothing more: the bar stays empty.
frames 50
expect /Canvas/PlayScreen/EatButton/Portion.Image.fillAmount == 0
up /Canvas/PlayScreen/EatButton
# The health stays at 0.65: a bar short of full schedules no clear.
seconds 4
expect @GamePlay.Clear.active == false

# Walking out of a volume hides the button; walking into the next one shows it again.
set /Player.position 0,0,-5
frames 1
expect /Canvas/PlayScreen/EatButton.active == true
set /Player.position 0,0,0
frames 2
expect /Canvas/PlayScreen/EatButton.active == false
