load 4
frames 1
set time.timeScale 1e8
frames 3
