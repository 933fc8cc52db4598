# The menu's native ad panel requests one ad on its first frame and fills itself when the ad arrives: texts,
# icon, main image and ad-choices logo. A tap on the call-to-action counts as a click on the ad and changes
# nothing on the panel; a refresh loads a new ad that replaces the shown one.
frames 1
expect journal ad.native.load == 1
expect @NativeAdCaller.NativeID == "sim-test/android/native"
expect /NativeAd/Headline.Text.text == ""
seconds 0.4
expect journal ad.native.loaded == 1
expect /NativeAd/Headline.Text.text == "Test native ad 1"
expect /NativeAd/CallToAction.Text.text == "Install"
expect /NativeAd/Advertiser.Text.text == "Sample Advertiser"
expect /NativeAd/Icon.RawImage.texture == "sim-native-icon"
expect /NativeAd/Image.RawImage.texture == "sim-native-image"
expect /NativeAd/AdChoices.RawImage.texture == "sim-native-adchoices"

journal clear
click /NativeAd/CallToAction
click /NativeAd/CallToAction
frames 10
expect journal ad.native.click == 2
expect journal ad.native.load == 0
expect journal scene.load == 0
# Each tap opens the ad's own https page.
expect journal url == 2
expect /NativeAd/Headline.Text.text == "Test native ad 1"

# A refresh: the new ad replaces the content, and taps go to it once (the handler is not added twice).
call @NativeAdCaller.NativeADCaller
seconds 0.4
expect journal ad.native.load == 1
expect /NativeAd/Headline.Text.text == "Test native ad 2"
journal clear
click /NativeAd/CallToAction
expect journal ad.native.click == 1
