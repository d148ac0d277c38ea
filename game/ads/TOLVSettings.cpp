/*
 * Holds one settings object for the whole program, filled from the XML file on first use and
 * reached through Instance(). A read builds a separate copy and replaces the shared one only when
 * the document parses, while a bad single value falls back to its default. Setters change the
 * shared object in memory only, so Reload and ResetToDefaults discard what they set. The server
 * address is worked out on each call, since other sources can override the file.
 */
#include "game/ads/TOLVSettings.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/services/SafeXml.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/WebRequest.h"
#include "game/ads/AdvertisementTypes.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

TOLVSettings& Stored() {
    static TOLVSettings s;
    return s;
}

bool loaded = false;

bool ReadFile(TOLVSettings& s) {
    const std::string path = Files::ContentDir() + "/ads/TOLV Ids.xml";
    auto text = Files::ReadText(path, 256 * 1024);
    if (!text) {
        Log::Warning("No ad settings at {}: using the defaults", path);
        return false;
    }
    XmlDocument doc;
    std::string error;
    if (!XmlDocument::Parse(*text, doc, error)) {
        Log::Error("Ad settings {} refused: {}", path, error);
        return false;
    }
    // Starts from the defaults and is moved into s only at the end, so a refused file leaves s as
    // it was.
    TOLVSettings fresh;
    struct Field {
        const char* tag;
        std::string* value;
    } fields[] = {
        {"ANDROID_PACKAGE", &fresh.ANDROID_PACKAGE}, {"NAME", &fresh.NAME},
        {"BUNDLE_VERSION", &fresh.BUNDLE_VERSION},   {"ApplicationUploadBrand", &fresh.ApplicationUploadBrand},
        {"ADS_SERVER", &fresh.ADS_SERVER},           {"STORE_PAGE", &fresh.STORE_PAGE},
        {"CHARTBOOST_APP_ID", &fresh.CHARTBOOST_APP_ID}, {"CHARTBOOST_APP_SIGNATURE", &fresh.CHARTBOOST_APP_SIGNATURE},
        {"ADMOB_BANNER_ID", &fresh.ADMOB_BANNER_ID}, {"ADMOB_INTERSTITIAL_ID", &fresh.ADMOB_INTERSTITIAL_ID},
        {"STAGEAD_GAME_ID", &fresh.STAGEAD_GAME_ID}, {"STAGEAD_PROJECT_ID", &fresh.STAGEAD_PROJECT_ID},
        {"ADCOLONY_APP_ID", &fresh.ADCOLONY_APP_ID}, {"ADCOLONY_ZONE_ID", &fresh.ADCOLONY_ZONE_ID},
        {"VUNGLE_APP_ID", &fresh.VUNGLE_APP_ID},     {"VUNGLE_PLACEMENT_ID", &fresh.VUNGLE_PLACEMENT_ID},
        {"FLURRY_KEY", &fresh.FLURRY_KEY},
    };
    // A missing tag keeps the default; a tag that is present but empty overwrites it with empty
    // text.
    for (const Field& f : fields)
        if (const XmlElement* e = doc.root.Child(f.tag)) *f.value = e->text;
    if (const XmlElement* e = doc.root.Child("AD_SHOW_DELAY")) {
        char* end = nullptr;
        float d = std::strtof(e->text.c_str(), &end);
        // The whole text must be a number: "45s" stops at the s and is refused, and "1e99"
        // overflows to infinity and is refused too. Empty text needs its own test, because there
        // the end pointer also sits on the terminator.
        if (e->text.empty() || *end || !std::isfinite(d) || d < 0) {
            Log::Error("Ad settings {}: AD_SHOW_DELAY \"{}\" is not a number of seconds; keeping 60", path, e->text);
        } else {
            fresh.AD_SHOW_DELAY = d;
        }
    }
    if (!WebRequest::IsWebAddress(fresh.ADS_SERVER)) {
        Log::Error("Ad settings {}: ADS_SERVER \"{}\" is not an http or https address; keeping the built-in one", path,
                   fresh.ADS_SERVER);
        fresh.ADS_SERVER = TOLVSettings().ADS_SERVER;
    }
    for (const XmlElement* p : doc.root.Descendants("Publisher")) {
        PublisherAccount a;
        auto attr = [&](const char* n) { return p->Attribute(n) ? *p->Attribute(n) : std::string(); };
        a.Name = attr("Name");
        a.MoreAppsURL = attr("MoreApps");
        a.FacebookURL = attr("Facebook");
        a.TwitterURL = attr("Twitter");
        a.GPlusURL = attr("GPlus");
        a.AppLovinKey = attr("AppLovinKey");
        // Accounts are looked up by name, so one without a name is dropped.
        if (!a.Name.empty()) fresh.Publishers.push_back(a);
    }
    s = std::move(fresh);
    return true;
}

}  // namespace

TOLVSettings& TOLVSettings::Instance() {
    if (!loaded) {
        // Set before reading, so a missing or refused file is tried and logged once, not on every
        // access.
        loaded = true;
        ReadFile(Stored());
    }
    return Stored();
}

bool TOLVSettings::Reload() {
    loaded = true;
    // Back to defaults first, because a failed read leaves its argument alone and the old values
    // would otherwise stay.
    Stored() = TOLVSettings();
    return ReadFile(Stored());
}

void TOLVSettings::ResetToDefaults() {
    loaded = true;
    Stored() = TOLVSettings();
}

bool TOLVSettings::SetApplicationUploadBrand(const std::string& name) {
    for (const PublisherAccount& p : Instance().Publishers)
        if (EqualsNoCase(p.Name, name)) {
            // Takes the list's spelling, since Publisher() compares exactly: given "acme" for a
            // listed "Acme", it stores "Acme".
            Instance().ApplicationUploadBrand = p.Name;
            return true;
        }
    return false;
}

// The pointer leads into the Publishers vector, so it must not be kept across Reload,
// ResetToDefaults or a change to that list.
const PublisherAccount* TOLVSettings::Publisher() {
    for (const PublisherAccount& p : Instance().Publishers)
        if (p.Name == Instance().ApplicationUploadBrand) return &p;
    return nullptr;
}

std::string TOLVSettings::AdsServer() {
    std::string s = ServiceSettings::adsServer;
    if (s.empty()) {
        std::string pref = PrefKeys::AdsServer.Get();
        if (!pref.empty()) {
            if (WebRequest::IsWebAddress(pref)) s = pref;
            else Log::Error("Preference AdsServer \"{}\" is not an http or https address; ignored", pref);
        }
    }
    if (s.empty()) s = Instance().ADS_SERVER;
    if (s.back() != '/') s += '/';
    return s;
}
