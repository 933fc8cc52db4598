# Drinking on level 2 (health 0.3; Water1 straight ahead at (0, 0, -9)): 0.12 of health per second of holding on
# the meter and its shop copy, nothing more when the portion completes, and the spot gone only after a whole
# portion.
load Level2
dt 0.02
frames 1
expect /Canvas/PlayScreen/DrinkButton.active == false
expect /Player/Drop.active == false
set /Player.position 0,0,-9
frames 1
journal clear
down /Canvas/PlayScreen/DrinkButton
expect journal sound == 1
expect /Player/Drop.active == true
seconds 2
expect @GamePlay.Life.fillAmount == 0.54
expect @GamePlay.Shop_Life.fillAmount == 0.54
expect /Canvas/PlayScreen/DrinkButton/Portion.Image.fillAmount == 0.2
expect @Animation.playing == "idle,drink"
# Released, health stays where it is; the spot stays after a part portion.
up /Canvas/PlayScreen/DrinkButton
seconds 1
expect @GamePlay.Life.fillAmount == 0.54
expect tag:Water.count == 2

# A whole portion (10 s of holding) is worth 1.2 of health, enough to fill the bar from nearly empty (0.06, just
# above where the mouse dies): 7 s add 0.84. The meter is then put back to 0.5 so that it stays under full:
# completing the portion gives nothing beyond the per-second gain, and the spot goes on the next step.
set /Canvas/PlayScreen/Life.Image.fillAmount 0.06
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.06
set /Canvas/PlayScreen/DrinkButton/Portion.Image.fillAmount 0
down /Canvas/PlayScreen/DrinkButton
seconds 7
expect @GamePlay.Life.fillAmount == 0.9
expect @GamePlay.Shop_Life.fillAmount == 0.9
set /Canvas/PlayScreen/Life.Image.fillAmount 0.5
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.5
seconds 3
expect @DrinkWater.foodbool == false
frames 1
expect @DrinkWater.foodbool == true
expect @GamePlay.Life.fillAmount == 0.8624
expect @GamePlay.Shop_Life.fillAmount == 0.8624
expect tag:Water.count == 2
frames 1
expect tag:Water.count == 1
# Its map marker is left alone: the map listed it this frame, and it goes with the spot at the end of the frame.
# (The map also marks the level's rat.)
expect @Minimap.markerCount == 3
frames 1
expect @Minimap.markerCount == 2
expect /Canvas/PlayScreen/DrinkButton.active == false
expect @GamePlay.Life.fillAmount == 0.8624
# Nothing failed or cleared on the way.
expect /Canvas/PlayScreen.active == true
expect GamePlay::CallFail == 1
expect GamePlay::CallClear == 1
