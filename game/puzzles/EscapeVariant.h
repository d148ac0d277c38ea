#pragma once
// The escape chooser's side of the captive: once the captive's talk is over, the chooser picks
// the escape with or without him (JinAI::EscapeWithCaptive()). The chooser implements this.
class EscapeVariantChooser {
public:
    virtual ~EscapeVariantChooser() = default;
    virtual void RefreshLeaveSequence() = 0;
};
