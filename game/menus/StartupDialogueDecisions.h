#pragma once
// What the start-up decides about the update offer and the privacy notice, once the ads
// configuration is in: the update offer on every (skip count + 1)-th launch while a newer
// version is published, the privacy notice once per installation.
class StartupDialogueDecisions {
public:
    static void Decide();
};
