# The promotion buttons open the store listing pages of their apps. On the test bench, Empty knows a package id for
# app 2 only and Five one for each of its five apps.
load TestPromo
frames 1

# Only app 2 has a page: the numbers 0 to 4 each open their own app's page, and -1, 5 or an app without a
# package id (3) or beyond the list (4) open nothing.
journal clear
call @Randomonoff[2].AdsButton -1
call @Randomonoff[2].AdsButton 0
call @Randomonoff[2].AdsButton 1
call @Randomonoff[2].AdsButton 3
call @Randomonoff[2].AdsButton 4
call @Randomonoff[2].AdsButton 5
expect journal url == 0
call @Randomonoff[2].AdsButton 2
expect journal url == 1
echo expect: url https://apps.example.com/store/apps/details?id=com.example.onlytwo
journal

# Five lists an id for a sixth app too, yet the number 5 opens nothing: only apps 0 to 4 are promoted.
call @Randomonoff[0].AdsButton 5
call @Randomonoff[0].AdsButton -1
expect journal url == 0

# A click on the button shown opens one page and leaves the shown button as it is.
seconds 0.5
expect tag:Five.count == 1
set @Randomonoff[0].check 7
click tag:Five[0]
expect journal url == 1
journal
expect @Randomonoff[0].check == 7
expect tag:Five.count == 1
