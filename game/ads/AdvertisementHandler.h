#pragma once
// The ads configuration: read from the local copy at first use, then replaced by the one the
// start-up downloads. A document is taken whole or not at all: one that is not XML, carries a
// document type declaration, nests too deep, is too large, has a malformed number or names no
// configuration element at all (an error page) leaves the configuration in force and the local
// copy as they were.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdvertisementTypes.h"

// What one document says, before it is put in force.
struct AdsConfiguration {
    std::vector<AdvertisementEvent> Events;
    std::vector<AdvertisementType> FailureStack;   // as written; empty: the default order
    bool HasIcons = false;
    float DelayPerIconAd = 0;
    std::vector<IconAd> Icons;
    std::string Brand;                 // empty: none given
    std::optional<float> AdShowDelay;
    bool HasIds = false;
    std::map<std::string, std::string> Ids;   // setting name -> value, non-empty ones only
    bool HasUpdateDialogue = false;
    int UpdateSkipCount = 0;
    std::string UpdateText;
    float LiveVersion = 0;
    bool HasInformationDialogue = false;
    std::string InformationText, InformationVersion;
    bool HasPrivacyDialogue = false;
    std::string PrivacyText, PrivacyURL;
    std::vector<std::string> Notes;    // entries left out (an icon with a refused address...)
};

class AdvertisementHandler {
public:
    std::string PersistanceStoragePath;
    std::vector<AdvertisementEvent> AdEvents;
    std::vector<AdvertisementType> FailureStack;

    static AdvertisementHandler& GetInstance();
    static bool HasInstance();
    static void ResetInstance();   // tests: the next GetInstance reads the files again

    // Reads a document without putting anything in force; false with the reason when refused.
    static bool ReadDocument(std::string_view text, AdsConfiguration& out, std::string& error);
    // Reads and, when the document is good, puts it in force (logging as it goes).
    bool ReadConfiguration(std::string_view text, std::string& error);
    void Apply(const AdsConfiguration& c);

    std::string LocalPath() const;     // the cached copy
    static std::string ShippedPath();  // the copy in the build's data folder
    static std::string BuiltInDocument();
    static const std::vector<AdvertisementType>& DefaultFailureStack();

    const AdvertisementEvent* Find(AdvertisementEventType e) const;
    // The network a placement gets now (skip counters, the random draw).
    AdvertisementType GetAdType(AdvertisementEventType e);
    AdvertisementType NextAfterFailure(AdvertisementType failed) const;

private:
    AdvertisementHandler();
};
