#include "tests/game/inventory/PropStandIns.h"

namespace standin {

ENG_REGISTER(NVX_ClockBomb)
void NVX_ClockBomb::Bind(eng::ClassBuilder<NVX_ClockBomb>& c) {
    c.field("activated", &NVX_ClockBomb::activated).op("attiva", &NVX_ClockBomb::attiva);
}

ENG_REGISTER(NVX_PlayableAudio)
void NVX_PlayableAudio::Bind(eng::ClassBuilder<NVX_PlayableAudio>& c) {
    c.field("isPlaying", &NVX_PlayableAudio::isPlaying).op("PlaySound", &NVX_PlayableAudio::PlaySound);
}

}  // namespace standin
