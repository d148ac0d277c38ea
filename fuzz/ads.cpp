// The ads configuration is downloaded from a server and cached on the device: any bytes must be
// read or refused cleanly, a refusal must say why, and whatever is read must hold together
// (ranges in document order, within the caps, addresses kept only when http or https).
#include <cstdint>

#include "engine/services/WebRequest.h"
#include "fuzz/FuzzCheck.h"
#include "game/ads/AdvertisementHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AdsConfiguration c;
    std::string error;
    if (!AdvertisementHandler::ReadDocument(fuzz::Text(data, size), c, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const AdvertisementEvent& e : c.Events) {
        int end = 0;
        FUZZ_CHECK(e.SkipCount >= 0);
        for (const AdvertisementInfo& a : e.Advertisements) {
            FUZZ_CHECK(a.Percentage >= 0);
            FUZZ_CHECK(a.RandomRangeStart == end);
            FUZZ_CHECK(a.RandomRangeEnd == a.RandomRangeStart + a.Percentage);
            end = a.RandomRangeEnd;
        }
        FUZZ_CHECK(e.MaximumPercentage == end);
    }
    for (const IconAd& i : c.Icons) {
        FUZZ_CHECK(eng::WebRequest::IsWebAddress(i.IconURL));
        FUZZ_CHECK(eng::WebRequest::IsWebAddress(i.PlayStoreURL));
    }
    FUZZ_CHECK(c.PrivacyURL.empty() || eng::WebRequest::IsWebAddress(c.PrivacyURL));
    FUZZ_CHECK(c.DelayPerIconAd >= 0);
    FUZZ_CHECK(!c.AdShowDelay || *c.AdShowDelay >= 0);
    return 0;
}
