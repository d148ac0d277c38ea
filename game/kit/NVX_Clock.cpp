/*
 * Adds up scaled game time and turns it into a 24-hour text every frame, wrapping at midnight.
 */
#include "game/kit/NVX_Clock.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

using namespace eng;

void NVX_Clock::Awake() { Refresh(); }

void NVX_Clock::Update() {
    seconds_ += double(Time::deltaTime) * double(timeSpeed);
    Refresh();
}

void NVX_Clock::Refresh() {
    constexpr long kDay = 24 * 60;
    const long start = long(startHour) * 60 + startMinute;
    // From 22:00 (1320) with 7500 clock seconds gone, 1320 + 125 = 1445, and 1445 % 1440 = 5 gives
    // "00:05".
    long minutes = (start + long(std::floor(seconds_ / 60))) % kDay;
    // The remainder keeps the sign of a negative sum, as when timeSpeed is negative: -5 becomes
    // 1435, "23:55".
    if (minutes < 0) minutes += kDay;
    currentTime = fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
    if (Text* t = clockText.get()) t->text = currentTime;
}

ENG_REGISTER(NVX_Clock)
void NVX_Clock::Bind(ClassBuilder<NVX_Clock>& c) {
    c.field("startHour", &NVX_Clock::startHour)
        .field("startMinute", &NVX_Clock::startMinute)
        .field("timeSpeed", &NVX_Clock::timeSpeed)
        .field("currentTime", &NVX_Clock::currentTime)
        .field("clockText", &NVX_Clock::clockText)
        .op("GetTimeText", &NVX_Clock::GetTimeText);
}
