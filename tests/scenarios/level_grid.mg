# The level selection shows each level's state: a lock on the closed ones, and a "play next" badge on the level
# after the last cleared (none once every level is cleared).
frames 2
click /Canvas/Main/Play
frames 1
expect /Canvas/Levels/Level1/Lock.active == false
expect /Canvas/Levels/Level2/Lock.active == true
expect /Canvas/Levels/Level18/Lock.active == true
expect /Canvas/Levels/Level1/Next.active == true
expect /Canvas/Levels/Level2/Next.active == false

# Levels 1 to 3 cleared: 4 is open and next, 5 still closed.
set pref:Lock 3
set pref:1star1 1
set pref:3star2 1
set pref:2star3 1
frames 1
expect /Canvas/Levels/Level4/Lock.active == false
expect /Canvas/Levels/Level5/Lock.active == true
expect /Canvas/Levels/Level1/Next.active == false
expect /Canvas/Levels/Level4/Next.active == true
expect /Canvas/Levels/Level4/Stars/Rating1.active == false
expect /Canvas/Levels/Level2/Stars/Rating3.active == true

# Every level cleared: nothing closed, no badge.
set pref:Lock 18
set pref:1star4 1
set pref:1star5 1
set pref:1star6 1
set pref:1star7 1
set pref:1star8 1
set pref:1star9 1
set pref:1star10 1
set pref:1star11 1
set pref:1star12 1
set pref:1star13 1
set pref:1star14 1
set pref:1star15 1
set pref:1star16 1
set pref:1star17 1
set pref:1star18 1
frames 1
expect /Canvas/Levels/Level18/Lock.active == false
expect /Canvas/Levels/Level18/Next.active == false
expect /Canvas/Levels/Level4/Next.active == false
