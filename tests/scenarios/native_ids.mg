# Outside test mode a desktop is no known ad platform: the panel keeps the network's Android native test id
# instead of taking the controller's production id.
set @AdController.Test false
seconds 0.4
expect @NativeAdCaller.NativeID == "sim-test/android/native"
expect journal ad.native.loaded == 1
