# Every event of the game has a sound of its own, made from a recipe in sounds.json and heard on the scene's
# sound-effects source. (Bites, kills and the bitten mouse: combat_feedback.mg; pick-up, drop and delivery:
# carry_nest.mg; the cat's alert: cat_catch.mg; purchases, notices and not enough coins: shop.mg, roster_buy.mg.)

# The menu plays its music; a level plays the music of its place (level 4 is in the kitchen, level 2 in the
# laundry).
journal clear
load Menu
expect journal sound "menu music" == 1
load Level4
frames 1
expect journal sound "music kitchen" == 1
load Level2
frames 1
expect journal sound "music laundry" == 1

# Drinking is heard while the button is held, a sip every half second.
dt 0.02
set /Player.position 0,0,-9
frames 1
journal clear
down /Canvas/PlayScreen/DrinkButton
seconds 1.2
up /Canvas/PlayScreen/DrinkButton
expect journal sound "drink" == 3
seconds 1
expect journal sound "drink" == 3

# Eating: a mouthful every 0.4 s of holding.
load Level1
dt 0.02
frames 1
call @EatFood.FoodOnClickStart
journal clear
seconds 1
call @EatFood.FoodOnClickStop
expect journal sound "eat" == 3

# The clear: the fanfare, and the coins of its reward as they reach the balance; a later clear of the same visit
# plays neither again.
journal clear
call @GamePlay.ClearCall
frames 1
expect journal sound "clear fanfare" == 1
expect journal sound "coins" == 1
call @GamePlay.ClearCall
frames 1
expect journal sound "clear fanfare" == 1

# The fail, once a visit; the mouse's death.
load TestPlayer
frames 1
journal clear
set @GamePlay.Life.fillAmount 0.04
frames 1
expect journal sound "player death" == 1
call @GamePlay.FailCall
call @GamePlay.FailCall
expect journal sound "fail" == 1

# The video's reward, with its coins.
load Menu
frames 1
journal clear
call @AdController.GivenRewardVideo
frames 1
expect journal sound "ad reward" == 1
expect journal sound "coins" == 1

# The volume sliders: the menu's choice holds in the level, for its music and for every other source.
set /Canvas/Settings/SliderMusic.Slider.value 0.25
set /Canvas/Settings/SliderSound.Slider.value 0.5
frames 1
load Level4
frames 2
expect @GamePlay.SliderMusic.value == 0.25
expect /Level/Music.AudioSource.volume == 0.25
expect /Player.AudioSource.volume == 0.5
expect /Rat1.AudioSource.volume == 0.5
