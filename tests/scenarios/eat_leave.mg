# Walking out of the volume while holding: the button hides but the portion keeps filling; the portion completes
# away from any item, and the next matching volume the player stands in loses its item at once, without holding.

# Eating: the health comes when the portion completes, far from the item it started on.
load Level1
dt 0.02
frames 1
set /Player.position 0,0,-11
frames 1
down /Canvas/PlayScreen/EatButton
seconds 1
set /Player.position 0,0,-8
frames 1
expect /Canvas/PlayScreen/EatButton.active == false
expect @EatFood.Colectbool == true
seconds 1.6
expect @EatFood.foodbool == true
expect @GamePlay.Life.fillAmount == 0.65
expect tag:Food.count == 3
up /Canvas/PlayScreen/EatButton
# Nothing is taken while the player stands in no volume.
seconds 1
expect tag:Food.count == 3
expect @EatFood.foodbool == true
# Two food volumes overlap here (Food3 moved onto Food2): stepping in takes exactly one of them.
set /Food3.position 0,0,-5
set /Player.position 0,0,-5
frames 1
expect tag:Food.count == 2
expect @Minimap.markerCount == 2
expect @EatFood.foodbool == false
expect @GamePlay.Life.fillAmount == 0.65
# The one left is still there to eat: its button shows on the next step.
frames 1
expect /Canvas/PlayScreen/EatButton.active == true
expect tag:Food.count == 2

# Drinking (level 2, health 0.3, Water1 straight ahead at (0, 0, -9)): health keeps rising after leaving the spot,
# and the owed portion takes the next spot at once.
load Level2
frames 1
set /Player.position 0,0,-9
frames 1
expect /Canvas/PlayScreen/DrinkButton.active == true
down /Canvas/PlayScreen/DrinkButton
seconds 2
set /Player.position 0,0,-3
seconds 1
expect /Canvas/PlayScreen/DrinkButton.active == false
expect @GamePlay.Life.fillAmount == 0.66
expect @GamePlay.Shop_Life.fillAmount == 0.66
# (the health bar fills before the portion does; keep it under full so the level does not clear, and above
# where the mouse dies)
set /Canvas/PlayScreen/Life.Image.fillAmount 0.06
set /Canvas/Shop/Shop_Life.Image.fillAmount 0.06
seconds 7.1
expect @DrinkWater.foodbool == true
expect tag:Water.count == 2
up /Canvas/PlayScreen/DrinkButton
set /Player.position -7,0,3
frames 1
expect tag:Water.count == 1
expect /Water1.active == true
expect /Canvas/PlayScreen/DrinkButton.active == false
expect @GamePlay.Life.fillAmount < 1
expect /Canvas/PlayScreen.active == true
