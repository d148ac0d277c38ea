/*
 * Loads the ads configuration from XML, publishes it to the settings and to AdInitializer's
 * statics, and picks the network for each placement. The first GetInstance call tries the cached
 * file, then the shipped one, and failing both writes a built-in document for a later run.
 * ReadDocument checks a whole text into an AdsConfiguration before Apply changes shared state, so
 * a refused document leaves the running configuration as it was. Afterwards GetAdType draws a
 * network from AdEvents, counting skips through PrefKeys, and NextAfterFailure walks FailureStack
 * to name a replacement.
 */
#include "game/ads/AdvertisementHandler.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/services/SafeXml.h"
#include "engine/services/WebRequest.h"
#include "game/ads/AdInitializer.h"
#include "game/ads/TOLVSettings.h"
#include "game/menus/PrefKeys.h"

using namespace eng;

namespace {

// The holder is built on first use, so it can be asked for at any point of the start-up, and it
// owns the handler until ResetInstance.
std::unique_ptr<AdvertisementHandler>& Shared() {
    static std::unique_ptr<AdvertisementHandler> h;
    return h;
}

// Limits both a single percentage and the sum over one placement. Two values at the limit add up
// to 2000000, which still fits an int, so the sum can be checked after the addition.
constexpr int kMaxPercentage = 1000000;
constexpr int kMaxSkipCount = 1000000;
// With an icon at 100 and another network at 0 every draw lands on the icon; for a placement with
// SkipCount 0 only this count ends the loop.
constexpr int kMaxChoiceRounds = 32;

// Text of nothing but blanks gives an empty string; b is only used once a has found a character,
// so both are valid positions then.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// A whole number in [0, max]; false for anything else.
bool WholeNumber(const std::string& raw, int max, int& out) {
    std::string t = Trim(raw);
    if (t.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno but never clears it, so an older ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    // The parse must reach the end of the text, so "50%" and "12.5" are refused. The range is
    // checked while v is still a long, so the cast below cannot cut it off. On refusal out keeps
    // its old value.
    if (*end || errno == ERANGE || v < 0 || v > max) return false;
    out = int(v);
    return true;
}

// Reads a finite number, with blanks allowed around it. "inf", "nan" and an overflowing "1e99" are
// refused; negative numbers pass, so callers that need zero or more check that themselves. On
// failure out is not touched.
bool Decimal(const std::string& raw, float& out) {
    std::string t = Trim(raw);
    if (t.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(t.c_str(), &end);
    if (*end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// For settings written as a Value attribute. A missing element and a missing attribute both give
// an empty string, so the result of First can be passed in unchecked.
std::string ValueOf(const XmlElement* e) {
    const std::string* v = e ? e->Attribute("Value") : nullptr;
    return v ? *v : std::string();
}

// The counterpart for settings written as the element's text; null gives an empty string too.
std::string TextOf(const XmlElement* e) { return e ? e->text : std::string(); }

// Looks at any depth below the element, not just at its children. The pointer refers into the
// parsed document and must not outlive it.
const XmlElement* First(const XmlElement& in, const char* tag) {
    auto all = in.Descendants(tag);
    return all.empty() ? nullptr : all.front();
}

// AdvertisementID Name -> AdvertisementIDName Name -> the setting it fills.
struct IdRow {
    const char* network;
    const char* kind;
    const char* setting;
};
// Network and kind are compared letter for letter with the document, so the odd spellings here are
// part of the format. Each setting name must also have an entry in SettingField, or Apply drops
// its value silently.
constexpr IdRow kIds[] = {
    {"StageAd", "StageAds", "STAGEAD_GAME_ID"},
    {"Chartboost", "AppID", "CHARTBOOST_APP_ID"},
    {"Chartboost", "AppSignature", "CHARTBOOST_APP_SIGNATURE"},
    {"Admob", "AdmobAdUnitBannerID", "ADMOB_BANNER_ID"},
    {"Admob", "AdmobAdUnitInterstetialID", "ADMOB_INTERSTITIAL_ID"},
    {"AdColony", "AdColonyAppID", "ADCOLONY_APP_ID"},
    {"AdColony", "AdColonyAppZoneID", "ADCOLONY_ZONE_ID"},
    {"Vungle", "VungleAppIDs", "VUNGLE_APP_ID"},
    {"Vungle", "VunglePlacementReferenceID", "VUNGLE_PLACEMENT_ID"},
    {"Flurry", "FlurryAPI", "FLURRY_KEY"},
};

// Returns the address of the field inside s, so writing through it changes the settings directly.
// An unknown name gives null.
std::string* SettingField(TOLVSettings& s, const std::string& name) {
    struct {
        const char* n;
        std::string* f;
    } map[] = {
        {"STAGEAD_GAME_ID", &s.STAGEAD_GAME_ID},         {"CHARTBOOST_APP_ID", &s.CHARTBOOST_APP_ID},
        {"CHARTBOOST_APP_SIGNATURE", &s.CHARTBOOST_APP_SIGNATURE}, {"ADMOB_BANNER_ID", &s.ADMOB_BANNER_ID},
        {"ADMOB_INTERSTITIAL_ID", &s.ADMOB_INTERSTITIAL_ID}, {"ADCOLONY_APP_ID", &s.ADCOLONY_APP_ID},
        {"ADCOLONY_ZONE_ID", &s.ADCOLONY_ZONE_ID},       {"VUNGLE_APP_ID", &s.VUNGLE_APP_ID},
        {"VUNGLE_PLACEMENT_ID", &s.VUNGLE_PLACEMENT_ID}, {"FLURRY_KEY", &s.FLURRY_KEY},
    };
    for (auto& m : map)
        if (name == m.n) return m.f;
    return nullptr;
}

// Finding any one of these is enough for a document to count as an ads configuration. iOSAppID
// counts for that too, although no value is read from it.
const char* kKnownElements[] = {"ApplicationBrandName", "iOSAppID", "AdShowDelay", "AdvertisementIcons", "Advertisement",
                                "FailureStack", "AdvertisementIDs", "UpdateVersionDialogue", "InformationDialogue",
                                "PrivacyDialogue"};

}  // namespace

AdvertisementHandler::AdvertisementHandler() {
    Log::Info("Creating Ads Handler Instance");
    // LocalPath builds on this directory, so it has to be set before GetInstance looks for the
    // cached file.
    PersistanceStoragePath = Files::PersistentDataDir();
    Log::Info("Advertisement Handler Constructor");
    // Gives NextAfterFailure an order to follow even before a configuration is applied.
    FailureStack = DefaultFailureStack();
}

// Lets a caller ask without setting off the file reading that GetInstance does on its first call.
bool AdvertisementHandler::HasInstance() { return Shared() != nullptr; }
// References handed out by GetInstance dangle after this, and the next GetInstance reads the files
// again. The values already published to the settings and to AdInitializer stay.
void AdvertisementHandler::ResetInstance() { Shared().reset(); }

// Only the first call does any work; it reads files on the calling thread, and later calls return
// the same object.
AdvertisementHandler& AdvertisementHandler::GetInstance() {
    if (Shared()) return *Shared();
    Shared().reset(new AdvertisementHandler());
    AdvertisementHandler& h = *Shared();
    const std::string local = h.LocalPath();
    std::string text;
    std::string error;
    Log::Info("Trying to Read Persistance Storage {}", local);
    AdsConfiguration config;
    bool have = false;
    // The reading limit is the XML reader's own, so a file too large to be parsed is not loaded
    // either.
    if (auto t = Files::ReadText(local, XmlLimits{}.maxBytes)) {
        // A refused cache leaves config untouched, so the shipped document below starts from a
        // clean one.
        if (ReadDocument(*t, config, error)) {
            have = true;
            Log::Info("Read File Done");
        } else {
            Log::Error("Cached ads configuration {} refused: {}", local, error);
        }
    }
    if (!have) {
        Log::Error("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
        const std::string shipped = ShippedPath();
        Log::Info("Trying to Read {}", shipped);
        if (auto t = Files::ReadText(shipped, XmlLimits{}.maxBytes); t && ReadDocument(*t, config, error)) {
            have = true;
            // The copy makes the next run find this document at the first step; from then on the
            // shipped file is only read when the cached one is missing or refused. The package
            // name becomes a file name, hence the check before writing. A failed write does no
            // harm to this run, as config is already filled.
            if (Files::IsSafeName(TOLVSettings::GetANDROID_PACKAGE() + ".xml")) Files::WriteAtomic(local, *t);
            Log::Info("Read File Done");
        }
    }
    if (!have) {
        Log::Error("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
        Log::Info("File write Start");
        // The built-in text is only stored here, not parsed; it takes effect when a later run
        // reads it back as the cached file.
        if (Files::IsSafeName(TOLVSettings::GetANDROID_PACKAGE() + ".xml") && Files::WriteAtomic(local, BuiltInDocument()))
            Log::Info("File written.");
        else
            Log::Error("Cannot write the ads configuration to {}", local);
        config = AdsConfiguration{};   // nothing is loaded this time
    }
    Log::Info("Offline File With Data is :( Still Working");
    // Runs even when nothing was read: the empty configuration leaves no icons and no events, so
    // GetAdType answers NONE for every placement, and the default failure order applies.
    h.Apply(config);
    Log::Info("Loading Of All Files Done");
    return h;
}

std::string AdvertisementHandler::LocalPath() const {
    return PersistanceStoragePath + "/" + TOLVSettings::GetANDROID_PACKAGE() + ".xml";
}

std::string AdvertisementHandler::ShippedPath() {
    return Files::ContentDir() + "/ads/TOLVAds/ManualXML/" + TOLVSettings::GetANDROID_PACKAGE() + ".xml";
}

// The order used whenever a document names no FailureStack. It is built once and returned by
// reference, so callers may keep that reference.
const std::vector<AdvertisementType>& AdvertisementHandler::DefaultFailureStack() {
    static const std::vector<AdvertisementType> d{AdvertisementType::Vungle, AdvertisementType::StageAd,
                                                  AdvertisementType::AppLovin, AdvertisementType::AdColony,
                                                  AdvertisementType::Admob};
    return d;
}

// Must itself pass ReadDocument, since it comes back through the cached file. It names no failure
// stack and no network ids, so the default order and the ids already in the settings stay in
// force.
std::string AdvertisementHandler::BuiltInDocument() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<AdvertisementSettings>
  <Advertisement Name="GameComplete">
    <SkipCount>0</SkipCount>
    <AdvertisementType Name="StageAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameFail">
    <AdvertisementType Name="StageAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="PlayButtonPress">
    <AdvertisementType Name="Chartboost"><Percentage>100</Percentage></AdvertisementType>
  </Advertisement>
  <Advertisement Name="GameplayHome">
    <AdvertisementType Name="StageAd"><Percentage>50</Percentage></AdvertisementType>
    <AdvertisementType Name="Admob"><Percentage>50</Percentage></AdvertisementType>
  </Advertisement>
</AdvertisementSettings>
)";
}

// Fills a local configuration and hands it over only at the end, so on false out is unchanged and
// error says why. Malformed numbers refuse the whole document, whereas an unusable web address
// only drops that address or icon and leaves a note for Apply to log.
bool AdvertisementHandler::ReadDocument(std::string_view text, AdsConfiguration& out, std::string& error) {
    XmlDocument doc;
    if (!XmlDocument::Parse(text, doc, error)) return false;
    // Well-formed XML is not enough: an error page can parse too, and accepting it would replace
    // the placements with nothing.
    bool known = false;
    for (const char* tag : kKnownElements) known = known || !doc.ElementsByTagName(tag).empty();
    if (!known) {
        error = "no ads configuration element in the document (an error page?)";
        return false;
    }
    AdsConfiguration c;

    // Where a section like this is repeated, only its first element counts. A missing brand stays
    // empty, which Apply takes as no brand given.
    if (auto b = doc.ElementsByTagName("ApplicationBrandName"); !b.empty()) c.Brand = Trim(ValueOf(b.front()));
    if (auto d = doc.ElementsByTagName("AdShowDelay"); !d.empty()) {
        std::string v = ValueOf(d.front());
        // An empty Value counts as not given and leaves the delay in force alone; 0 is a valid
        // delay.
        if (!v.empty()) {
            float f;
            if (!Decimal(v, f) || f < 0) {
                error = "AdShowDelay \"" + v + "\" is not a number of seconds";
                return false;
            }
            c.AdShowDelay = f;
        }
    }

    if (auto icons = doc.ElementsByTagName("AdvertisementIcons"); !icons.empty()) {
        const XmlElement& ai = *icons.front();
        c.HasIcons = true;
        if (const XmlElement* d = First(ai, "DelayPerAd")) {
            std::string v = ValueOf(d);
            // Decimal writes only on success, so an empty or missing value leaves the default of
            // the configuration.
            if (!v.empty() && (!Decimal(v, c.DelayPerIconAd) || c.DelayPerIconAd < 0)) {
                error = "DelayPerAd \"" + v + "\" is not a number of seconds";
                return false;
            }
        }
        if (const XmlElement* list = First(ai, "Icons")) {
            // Every child counts as an icon entry whatever its tag. Both of its addresses must
            // pass, because an icon needs a picture to show and a page to open.
            for (const XmlElement& one : list->children) {
                IconAd icon{ValueOf(First(one, "Icon")), ValueOf(First(one, "PlayStoreURL"))};
                if (!WebRequest::IsWebAddress(icon.IconURL) || !WebRequest::IsWebAddress(icon.PlayStoreURL)) {
                    c.Notes.push_back("Icon left out: its addresses must be http or https");
                    continue;
                }
                c.Icons.push_back(icon);
            }
        }
    }

    for (const XmlElement* a : doc.ElementsByTagName("Advertisement")) {
        AdvertisementEvent e;
        e.RawName = a->Attribute("Name") ? *a->Attribute("Name") : "";
        // The raw name is kept beside the type for messages and logs; lookups go by the type.
        e.DefinedName = AdvertisementEventTypeFromName(e.RawName);
        if (const XmlElement* s = First(*a, "SkipCount")) {
            if (!WholeNumber(s->text, kMaxSkipCount, e.SkipCount)) {
                error = "SkipCount \"" + Trim(s->text) + "\" of " + e.RawName + " is not a whole number from 0 to " +
                        std::to_string(kMaxSkipCount);
                return false;
            }
        }
        // Running end of the ranges: each network starts where the one before it stopped, so the
        // ranges touch without overlapping, in document order.
        int end = 0;
        for (const XmlElement* t : a->Descendants("AdvertisementType")) {
            AdvertisementInfo info;
            info.RawType = t->Attribute("Name") ? *t->Attribute("Name") : "";
            info.Type = AdvertisementTypeFromToken(info.RawType);
            if (const XmlElement* p = First(*t, "Percentage")) {
                if (!WholeNumber(p->text, kMaxPercentage, info.Percentage)) {
                    error = "Percentage \"" + Trim(p->text) + "\" of " + info.RawType + " in " + e.RawName +
                            " is not a whole number from 0 to " + std::to_string(kMaxPercentage);
                    return false;
                }
            }
            // Percentages 50 and 50 give the ranges 0 to 50 and 50 to 100, each without its upper
            // end. A network at 0 gets an empty range and is never drawn.
            info.RandomRangeStart = end;
            info.RandomRangeEnd = end + info.Percentage;
            if (info.RandomRangeEnd > kMaxPercentage) {
                error = "percentages of " + e.RawName + " add up to more than " + std::to_string(kMaxPercentage);
                return false;
            }
            end = info.RandomRangeEnd;
            e.Advertisements.push_back(info);
        }
        // The draw is scaled by the actual sum, so the values are weights and need not reach 100:
        // weights 1 and 3 give a sum of 4 and the second network three quarters of the draws.
        e.MaximumPercentage = end;
        c.Events.push_back(std::move(e));
    }

    // Several FailureStack elements are joined into one list in document order.
    for (const XmlElement* f : doc.ElementsByTagName("FailureStack"))
        for (const XmlElement* t : f->Descendants("AdvertisementType"))
            c.FailureStack.push_back(AdvertisementTypeFromToken(t->Attribute("Name") ? *t->Attribute("Name") : ""));

    if (auto ids = doc.ElementsByTagName("AdvertisementIDs"); !ids.empty()) {
        c.HasIds = true;
        for (const XmlElement* ids1 : ids)
            for (const XmlElement* id : ids1->Descendants("AdvertisementID")) {
                const std::string network = id->Attribute("Name") ? *id->Attribute("Name") : "";
                for (const XmlElement* kind : id->Descendants("AdvertisementIDName")) {
                    const std::string k = kind->Attribute("Name") ? *kind->Attribute("Name") : "";
                    std::string value = Trim(TextOf(First(*kind, "Value")));
                    // A blank value is skipped, so it cannot wipe an id that the settings already
                    // hold.
                    if (value.empty()) continue;
                    // Pairs not in the table are ignored without a message. If a pair occurs twice
                    // in the document, the later value wins.
                    for (const IdRow& row : kIds)
                        if (network == row.network && k == row.kind) c.Ids[row.setting] = value;
                }
            }
    }

    if (auto u = doc.ElementsByTagName("UpdateVersionDialogue"); !u.empty()) {
        const XmlElement& d = *u.front();
        // Without a LiveVersion element the whole section is ignored. Once it is there, its Value
        // attribute must be a number: an empty one refuses the document, unlike an empty
        // AdShowDelay.
        if (const XmlElement* live = First(d, "LiveVersion")) {
            c.HasUpdateDialogue = true;
            if (const XmlElement* s = First(d, "SkipCount"); s && !WholeNumber(s->text, kMaxSkipCount, c.UpdateSkipCount)) {
                error = "SkipCount \"" + Trim(s->text) + "\" of the update dialogue is not a whole number";
                return false;
            }
            c.UpdateText = TextOf(First(d, "Text"));
            if (!Decimal(ValueOf(live), c.LiveVersion)) {
                error = "LiveVersion \"" + ValueOf(live) + "\" is not a version number";
                return false;
            }
        }
    }
    if (auto i = doc.ElementsByTagName("InformationDialogue"); !i.empty()) {
        c.HasInformationDialogue = true;
        c.InformationText = TextOf(First(*i.front(), "Text"));
        c.InformationVersion = Trim(TextOf(First(*i.front(), "InformationVersion")));
    }
    if (auto p = doc.ElementsByTagName("PrivacyDialogue"); !p.empty()) {
        c.HasPrivacyDialogue = true;
        c.PrivacyText = TextOf(First(*p.front(), "Text"));
        c.PrivacyURL = Trim(TextOf(First(*p.front(), "PrivacyURL")));
        // The dialogue stays on with its text; only the address is emptied.
        if (!c.PrivacyURL.empty() && !WebRequest::IsWebAddress(c.PrivacyURL)) {
            c.Notes.push_back("Privacy address left out: it must be http or https");
            c.PrivacyURL.clear();
        }
    }
    // The first write to out, after every check has passed.
    out = std::move(c);
    return true;
}

// For a text that is already in memory. It takes effect at once but is not written to the cached
// file, and on false the configuration in force stays.
bool AdvertisementHandler::ReadConfiguration(std::string_view text, std::string& error) {
    AdsConfiguration c;
    if (!ReadDocument(text, c, error)) return false;
    Apply(c);
    return true;
}

// Publishes a checked configuration. Icons, events and the failure stack are replaced as a whole,
// while brand, delay, ids and dialogues change only if the document carries them, so those keep
// what an earlier document set.
void AdvertisementHandler::Apply(const AdsConfiguration& c) {
    for (const std::string& n : c.Notes) Log::Warning("{}", n);
    if (!c.Brand.empty()) {
        // The setter may refuse the brand; AdInitializer's copy is taken from the settings only
        // after it accepted, so the two agree.
        if (TOLVSettings::SetApplicationUploadBrand(c.Brand)) {
            Log::Info("Setting Brand From XML {}", TOLVSettings::GetApplicationUploadBrand());
            AdInitializer::ApplicationUploadBrand = TOLVSettings::GetApplicationUploadBrand();
        } else {
            Log::Warning("Brand \"{}\" of the ads configuration is not a publisher account of this build", c.Brand);
        }
    } else {
        Log::Info("No Brand Passed In XML");
    }
    if (c.AdShowDelay) TOLVSettings::SetAD_SHOW_DELAY(*c.AdShowDelay);
    if (c.HasIcons) {
        AdInitializer::DelayPerIconAd = c.DelayPerIconAd;
        Log::Info("Delay {}", c.DelayPerIconAd);
        for (const IconAd& i : c.Icons) {
            Log::Info("Icon {}", i.IconURL);
            Log::Info("URL {}", i.PlayStoreURL);
        }
    }
    // Outside the condition above on purpose of the rule: a document without icons clears the old
    // ones.
    AdInitializer::Icons = c.Icons;
    // Replaces the vector that Find points into, so a pointer from Find must not be kept across a
    // call of Apply.
    AdEvents = c.Events;
    for (const AdvertisementEvent& e : AdEvents) Log::Info("I Am Event Of Name {} Skip Count {}", e.RawName, e.SkipCount);
    // An empty list would leave no order to follow, so the default steps in.
    FailureStack = c.FailureStack.empty() ? DefaultFailureStack() : c.FailureStack;
    if (c.HasIds) {
        Log::Info("Using Ads From XML");
        // Only the ids the document names are overwritten; the others keep their values.
        for (auto& [setting, value] : c.Ids)
            if (std::string* f = SettingField(TOLVSettings::Instance(), setting)) *f = value;
    } else {
        Log::Info("Using Hard Coded Ads 0");
    }
    if (c.HasUpdateDialogue) {
        // The flag is only ever raised here. A later document without this section leaves the
        // dialogue and its values as they are; the same goes for the two dialogues below.
        AdInitializer::ShouldShowUpdateDialogue = true;
        AdInitializer::UpdateDialogueSkipCount = c.UpdateSkipCount;
        AdInitializer::UpdateDialogueText = c.UpdateText;
        AdInitializer::UpdateDialogueVersion = c.LiveVersion;
        Log::Info("Setting Ad Initializer {} {}", c.LiveVersion, c.UpdateSkipCount);
    }
    if (c.HasInformationDialogue) {
        AdInitializer::ShouldShowInformationDialogue = true;
        AdInitializer::InformationDialogueText = c.InformationText;
        // Asked, as the start-up always did; the answer does not change the decision.
        (void)PrefKeys::InformationVersionPresent(c.InformationVersion);
    }
    if (c.HasPrivacyDialogue) {
        AdInitializer::ShouldShowPrivacyDialogue = true;
        AdInitializer::PrivacyDialogueText = c.PrivacyText;
        AdInitializer::PrivacyDialogueURL = c.PrivacyURL;
        Log::Info("Privacy Dialue Values Are {} {}", c.PrivacyText, c.PrivacyURL);
    }
}

// If a document lists a placement twice, the first one wins. Null means it is not configured.
const AdvertisementEvent* AdvertisementHandler::Find(AdvertisementEventType e) const {
    for (const AdvertisementEvent& ev : AdEvents)
        if (ev.DefinedName == e) return &ev;
    return nullptr;
}

// Decides which network a placement shows now, or NONE for no interstitial. Each call may advance
// the placement's skip counter, so it should be asked once per showing, not to peek.
AdvertisementType AdvertisementHandler::GetAdType(AdvertisementEventType e) {
    const AdvertisementEvent* ev = Find(e);
    if (!ev) {
        Log::Info("No Ad Event With Type {} Added. Please Ad One(If Required)", NameOf(e));
        return AdvertisementType::NONE;
    }
    // An icon drawn again and again would loop for ever; give up after a few rounds.
    for (int round = 0; round < kMaxChoiceRounds; ++round) {
        // With SkipCount 2 the counter goes to 1 and then 2, both answered with NONE; the third
        // call reaches 3, resets it to 0 and goes on to the draw. So one call in three gets that
        // far, and with SkipCount 0 every call does.
        if (ev->SkipCount != 0) {
            int count = PrefKeys::GetSkipCount(NameOf(e)) + 1;
            if (count > ev->SkipCount) {
                Log::Info("Have To Skip Ad {} Times", ev->SkipCount);
                PrefKeys::SetSkipCount(NameOf(e), 0);
            } else {
                PrefKeys::SetSkipCount(NameOf(e), count);
                return AdvertisementType::NONE;
            }
        }
        int r = Random::Range(0, ev->MaximumPercentage);
        // A lone icon would be drawn every time, so the answer is given without looping. The skip
        // counter above has already moved by then.
        if (ev->Advertisements.size() == 1 && ev->Advertisements[0].Type == AdvertisementType::IconAd) {
            Log::Info("Selection Screen None");
            return AdvertisementType::NONE;
        }
        bool again = false;
        for (const AdvertisementInfo& a : ev->Advertisements) {
            Log::Info("Advertisement {}", NameOf(a.Type));
            // The upper end is excluded, so one r cannot match two networks: with 50 and 50, r =
            // 49 takes the first and r = 50 the second.
            if (a.RandomRangeStart <= r && r < a.RandomRangeEnd) {
                if (a.Type == AdvertisementType::IconAd) {
                    Log::Info("Was Selection Icon Ad, Looping Again");
                    again = true;
                    break;
                }
                Log::Info("Random Number Was {} And Generating Ad {}", r, NameOf(a.Type));
                return a.Type;
            }
        }
        // Reached without a redraw when no range holds r, as with an empty placement or one whose
        // percentages are all 0.
        if (!again) return AdvertisementType::NONE;
    }
    Log::Warning("Placement {} drew its icon {} times running: no interstitial this time", NameOf(e), kMaxChoiceRounds);
    return AdvertisementType::NONE;
}

// Goes round in a circle: in the default order AdColony is followed by Admob, and Admob by Vungle
// again. It never reports an end, so the caller has to limit its own retries; a stack of one
// returns the network that just failed. If a network is listed twice, its first position counts.
AdvertisementType AdvertisementHandler::NextAfterFailure(AdvertisementType failed) const {
    const auto& stack = FailureStack.empty() ? DefaultFailureStack() : FailureStack;
    for (size_t i = 0; i < stack.size(); ++i)
        if (stack[i] == failed) return stack[(i + 1) % stack.size()];
    // A network outside the stack, such as Chartboost with the default order, continues with
    // Vungle, whatever the configured stack holds.
    return AdvertisementType::Vungle;
}
