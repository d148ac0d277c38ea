#pragma once
// Writes the default of every player setting that was never stored (the settings screen does
// this when it opens). Readers do not depend on it: each reads its key's default while absent.
class DefaultSettings {
public:
    static void SetInitialSettings();
};
