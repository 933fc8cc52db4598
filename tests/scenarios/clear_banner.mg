# "Cleared!" shows the moment the visit is decided cleared, with its chime, and goes when the clear panel comes
# after the level's delay: the last rat bitten (5 s of game time, slowed by the kill camera), the cat level's
# finish reached (3 s). A lost visit shows no banner, and the mouse runs into no hole.
set AdNetworkSettings::offline true
load Level4
frames 1
expect /Level/Canvas/ClearBanner.active == false
set /Player.position 0,0,-4.2
set /Player.rotation 0,0,0
set /Rat1.floatinghealth.health 20
journal clear
click /Canvas/Attack
expect /Rat1.active == false
frames 1
expect /Level/Canvas/ClearBanner.active == true
expect journal sound "cleared" == 1
expect @GamePlay.Clear.active == false
seconds 4
expect /Level/Canvas/ClearBanner.active == true
seconds 3.5
expect @GamePlay.Clear.active == true
expect /Level/Canvas/ClearBanner.active == false
expect journal sound "cleared" == 1

# The cat level: into the finish, the banner at once, and the mouse runs on into the mouse hole by itself (the
# stick does nothing more) until it is lost in the dark tunnel; the panel 3 s later.
load Level9
frames 1
set /Player.position 12,0,16
frames 2
expect /Level/Canvas/ClearBanner.active == true
expect @GamePlay.Clear.active == false
expect @HoleRun.running == true
axis Vertical -1
seconds 1.5
expect @HoleRun.gone == true
expect /Player/Body.active == false
expect /Player.position.z > 19.4
axis Vertical 0
seconds 1.6
expect @GamePlay.Clear.active == true
expect /Level/Canvas/ClearBanner.active == false

# Bitten to death: the fail comes, no banner.
load Level4
frames 1
set /Canvas/PlayScreen/Life.Image.fillAmount 0.04
frames 2
expect GamePlay::Outcome == 2
expect /Level/Canvas/ClearBanner.active == false
seconds 6
expect @GamePlay.Fail.active == true
expect /Level/Canvas/ClearBanner.active == false
