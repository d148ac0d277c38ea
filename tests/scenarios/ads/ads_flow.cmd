# The ads against a local configuration server: the download, the first placement after the
# delay with its ad shown and closed, a network without an ad handing over, and coins from a
# rewarded video.
load AdsTestScene
frames 2
ads wait 10
expect log "Tring To Read From http://127.0.0.1:"
expect log "All Ads Are Instantiated"
expect log "Total Levels 10"
expect nolog "Error Retrieving Server Ads File"

# The served document has a privacy notice: offered on this first launch, halting play.
frames 2
expect exists PrivacyDialogue
expect log "Privacy Dialue Values Are "
call PrivacyDialogue:PrivacyPolicyHandler.Done
frames 2
expect missing PrivacyDialogue

# Too early: no interstitial before AD_SHOW_DELAY seconds of play.
call Ads:AdInitializer.ShowGameCompleteScreenAddNonStatic
expect log "Cannot Show Ad This Time. Please Wait"
expect missing AdScreen

# The first placement after the delay shows the configured network's ad, which halts the game.
run 60
log clear
call Ads:AdInitializer.ShowGameCompleteScreenAddNonStatic
expect log "Random Number Was"
expect log "Ad screen open: Vungle interstitial"
expect exists AdScreen
expect AdScreen:AdScreen.network == "Vungle"
run 6
# The close button at the top right.
guiclick 1190 48
frames 2
expect missing AdScreen
expect log "Ad screen closed: Vungle (watched)"

# A network without an ad hands over along the fallback order.
ads ready Vungle false
run 61
log clear
call Ads:AdInitializer.ShowGameCompleteScreenAddNonStatic
expect log "Next Ad To Show After Failure of Vungle is AppLovin"
expect AdScreen:AdScreen.network == "AppLovin"
run 6
ads close
frames 2
ads ready Vungle auto

# Coins for a rewarded video watched to the end.
expect AdsCanvas/Coins:Text.text == "0"
call AdsCanvas/WatchVideo:Button.Press
frames 1
expect AdScreen:AdScreen.rewarded == true
run 16
guiclick 1190 48
frames 2
expect missing AdScreen
expect log "The ad was successfully shown."
expect AdsCanvas/Coins:Text.text == "10000"
