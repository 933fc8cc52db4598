# refused: bad value inf (numbers must be finite
set pref:Score inf
