load 1
set pref:Score -2147483648
frames 2
