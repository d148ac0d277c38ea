#pragma once
// The cross-promotion icon: shows each configured icon in turn for a while; pressing it opens
// the shown icon's store page.
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Image.h"

class IconAdHandler : public eng::Behaviour {
    ENG_CLASS(IconAdHandler, eng::Behaviour)
public:
    eng::Ref<eng::Image> icon;
    int currentindex = 0;
    float DelayPerAd = 0;
    int currentshowingiconindex = -1;

    void IconAdDidPressed();
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    eng::Sequence Cycle();
    eng::WebRequest::Id pending_ = 0;
};
