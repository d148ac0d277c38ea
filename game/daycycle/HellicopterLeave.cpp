/*
 * Start hands the delay to Invoke, which is given the method by name; Bind registers the same
 * name, so a rename has to change both. With no HelliPath set, the call does nothing.
 */
#include "game/daycycle/HellicopterLeave.h"

using namespace eng;

void HellicopterLeave::Start() { Invoke("LeaveHellicopter", HellicopterLeaveDelay); }

void HellicopterLeave::LeaveHellicopter() {
    if (Flythrough* f = HelliPath.get()) f->StartWithoutInit();
}

ENG_REGISTER(HellicopterLeave)
void HellicopterLeave::Bind(ClassBuilder<HellicopterLeave>& c) {
    c.field("HelliPath", &HellicopterLeave::HelliPath)
        .field("Hellicopter", &HellicopterLeave::Hellicopter)
        .field("HellicopterLeaveDelay", &HellicopterLeave::HellicopterLeaveDelay)
        .op("LeaveHellicopter", &HellicopterLeave::LeaveHellicopter);
}
