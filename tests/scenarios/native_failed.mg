# A native ad that fails to load shows the failure text with the network's message in the headline, logs the
# same line and is not retried; the other views stay empty and the call-to-action is no ad's view.
set AdNetworkSettings::failNative true
seconds 0.4
expect journal ad.native.load == 1
expect journal ad.native.failed == 1
expect journal log.info == 1
expect /NativeAd/Headline.Text.text == "Native ad failed to load: No fill."
expect /NativeAd/CallToAction.Text.text == ""
expect /NativeAd/Advertiser.Text.text == ""
expect /NativeAd/Icon.RawImage.texture == none
click /NativeAd/CallToAction
expect journal ad.native.click == 0
# The views with no picture are off: no empty boxes around the text.
expect /NativeAd/Icon.active == false
expect /NativeAd/Image.active == false
expect /NativeAd/AdChoices.active == false

# A later refresh that fills replaces the failure text.
set AdNetworkSettings::failNative false
call @NativeAdCaller.NativeADCaller
seconds 0.4
expect /NativeAd/Headline.Text.text == "Test native ad 1"
expect /NativeAd/Icon.active == true
expect /NativeAd/Image.active == true
expect /NativeAd/AdChoices.active == true
