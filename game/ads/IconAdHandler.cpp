/*
 * Runs one endless sequence that downloads an icon, shows it for DelayPerAd seconds and moves on
 * to the next, wrapping at the end of the list. The list lives in AdInitializer and is read afresh
 * after each wait, as it may have changed meanwhile. The download's id is kept in pending_ so that
 * disabling or destroying the object can cancel it.
 */
#include "game/ads/IconAdHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"
#include "game/ads/AdInitializer.h"

using namespace eng;

void IconAdHandler::Start() {
    // Overwrites whatever value the bound field held.
    DelayPerAd = AdInitializer::DelayPerIconAd;
    Log::Info("Icon Ad Handler Start");
    StartSequence(Cycle());
}

// The running sequence owns what the download's callback writes to: it stops with the
// object, so the download must not outlive it.
void IconAdHandler::OnDisable() {
    if (pending_) WebRequest::Cancel(pending_);
    pending_ = 0;
}

void IconAdHandler::OnDestroy() { OnDisable(); }

Sequence IconAdHandler::Cycle() {
    while (!AdInitializer::Icons.empty()) {
        const auto& icons = AdInitializer::Icons;
        // Brings a bound or outdated index back into range before it is used.
        if (currentindex < 0 || currentindex >= int(icons.size())) currentindex = 0;
        // A copy, because the list may be replaced while the sequence waits for the download.
        const IconAd entry = icons[size_t(currentindex)];
        Log::Info("Icon URL {}", entry.IconURL);
        Log::Info("Getting Icon From URL {}", entry.IconURL);
        bool done = false, ok = false;
        WebResponse got;
        // The callback writes to this sequence's locals by reference, so they must stay alive
        // until it has run or been cancelled.
        pending_ = WebRequest::GetImage(entry.IconURL, [&done, &ok, &got](const WebResponse& r) {
            got = r;
            ok = r.ok();
            done = true;
        });
        co_await WaitUntil([&done] { return done; });
        pending_ = 0;
        if (ok) {
            auto tex = Texture::FromPixels("icon-ad-" + std::to_string(currentindex), got.width, got.height, got.rgba);
            if (Image* img = icon.get()) img->sprite = SpriteRef(tex->name, Sprite::FromTexture(tex->name, tex));
            // Set only once the download succeeds, so a press during the next download still uses
            // the index of the last icon shown.
            currentshowingiconindex = currentindex;
            Log::Info("Done Icon From URL {}", entry.IconURL);
            co_await WaitSeconds(DelayPerAd);
        } else {
            Log::Warning("Icon from {}: {}", entry.IconURL, got.error);
            co_await WaitRealSeconds(1);   // a broken icon is skipped, not asked for every frame
        }
        // The max avoids a modulo by zero if the list was emptied during the wait. With three
        // icons, index 2 goes back to 0.
        currentindex = (currentindex + 1) % int(std::max<size_t>(1, AdInitializer::Icons.size()));
    }
}

void IconAdHandler::IconAdDidPressed() {
    const auto& icons = AdInitializer::Icons;
    // The index is -1 until a first icon has been shown, so earlier presses do nothing.
    if (currentshowingiconindex < 0 || currentshowingiconindex >= int(icons.size())) return;
    const std::string& url = icons[size_t(currentshowingiconindex)].PlayStoreURL;
    Log::Info(" Opening URL  {}", url);
    UrlOpener::Open(url);
}

ENG_REGISTER(IconAdHandler)
void IconAdHandler::Bind(ClassBuilder<IconAdHandler>& c) {
    c.field("icon", &IconAdHandler::icon)
        .field("currentindex", &IconAdHandler::currentindex)
        .field("DelayPerAd", &IconAdHandler::DelayPerAd)
        .field("currentshowingiconindex", &IconAdHandler::currentshowingiconindex)
        .op("IconAdDidPressed", &IconAdHandler::IconAdDidPressed);
}
