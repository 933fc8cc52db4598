# The pause menu's actions 0, 1, 5 and 6: panels, play controls, time scale and countdown; and how a pause
# holds back a pending timed call.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
load 2
frames 1
set @GamePlay.Timer 50

# 0: pause. Time stops, the pause panel replaces the overlay and the controls.
click /Canvas/PlayScreen/PauseButton
expect time.timeScale == 0
expect /Canvas/Pause.active == true
expect /Canvas/PlayScreen.active == false
expect /Canvas/PlayScreen/Map.active == false
expect @Joystick.visible == false
expect @Joystick.activated == false
expect @AttackButton.visible == false
expect GamePlay::flagTimer == 0
frames 30
expect @GamePlay.Timer == 50

# 5: settings, from the pause panel. The sliders drive the level's volumes even while paused.
click /Canvas/Pause/Settings
expect /Canvas/Settings.active == true
expect /Canvas/Pause.active == false
expect GamePlay::flagTimer == 0
expect time.timeScale == 0
set /Canvas/Settings/SliderMusic.Slider.value 0.3
set /Canvas/Settings/SliderSound.Slider.value 0.6
frames 1
expect /Level/Music.AudioSource.volume == 0.3
expect /Level/Sound.AudioSource.volume == 0.6

# 6: back to the pause panel. The countdown is armed again but the time stays frozen until a resume.
click /Canvas/Settings/Back
expect /Canvas/Settings.active == false
expect /Canvas/Pause.active == true
expect @Joystick.visible == false
expect GamePlay::flagTimer == 1
expect time.timeScale == 0
frames 30
expect @GamePlay.Timer == 50

# 1: resume. Everything back as it was, and the time runs again.
click /Canvas/Pause/Resume
expect time.timeScale == 1
expect /Canvas/Pause.active == false
expect /Canvas/Settings.active == false
expect /Canvas/PlayScreen.active == true
expect /Canvas/PlayScreen/Map.active == true
expect @Joystick.visible == true
expect @Joystick.activated == true
expect @AttackButton.visible == true
expect GamePlay::flagTimer == 1
dt 0.5
frames 2
expect @GamePlay.Timer == 49

# A fail pending when the game pauses waits for the resume, however long the pause.
set @GamePlay.Timer 0.2
frames 1
click /Canvas/PlayScreen/PauseButton
seconds 5
expect /Canvas/Fail.active == false
click /Canvas/Pause/Resume
frames 3
expect /Canvas/Fail.active == false
frames 1
expect /Canvas/Fail.active == true
# Resume also takes the fail panel away.
call @GamePlay.Paused 1
expect /Canvas/Fail.active == false
expect /Canvas/PlayScreen.active == true

# Values without an action do nothing.
call @GamePlay.Paused 7
call @GamePlay.Paused -1
expect time.timeScale == 1
expect /Canvas/Pause.active == false
