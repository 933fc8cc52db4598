# A build index under "level" that names no level (an old save, a shorter build) launches level 1 with a warning,
# instead of leaving the menu on its loading panel.
# The ad networks stay offline: no full-screen ad holds the game's time here.
set AdNetworkSettings::offline true
set pref:level 42
frames 1
journal clear
call @MenuGui.Load_level
expect MenuGui::number == 4
seconds 3
frames 2
expect scene.buildIndex == 1
expect pref:level == 1
expect journal log.warning == 1

# A negative one likewise, and a test bench's (a scene, but no level); a known one loads as chosen.
load Menu
set pref:level 21
call @MenuGui.Load_level
seconds 3
frames 2
expect scene.buildIndex == 1
load Menu
set pref:level -3
call @MenuGui.Load_level
seconds 3
frames 2
expect scene.buildIndex == 1
load Menu
set pref:level 5
journal clear
call @MenuGui.Load_level
seconds 3
frames 2
expect scene.buildIndex == 5
expect journal log.warning == 0
