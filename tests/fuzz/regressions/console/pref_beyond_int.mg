# refused: pref:Score: store values are integers from -2147483648 to 2147483647
# 1e10 is a whole number, but no store value holds it (it was stored as -2147483648).
set pref:Score 1e10
