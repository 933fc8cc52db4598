# Promotion links open only https pages, with the package id percent-encoded; anything else is refused with a
# warning and opens nothing. On the test bench, Odd's package id has spaces and URL characters; Plain's store host
# is plain http.
load TestPromo
frames 1
journal clear
call @Randomonoff[3].AdsButton 0
expect journal url "https://apps.example.com/store/apps/details?id=com.example.a%20b%26id%3Dother%23top" == 1
expect journal url == 1
expect journal log.warning == 0
journal clear
call @Randomonoff[4].AdsButton 0
expect journal url == 0
expect journal log.warning == 1
