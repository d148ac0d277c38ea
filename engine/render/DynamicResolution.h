#pragma once
// Holds a frame rate by drawing the 3D scene at a share of the screen's size that follows the
// frame time, as phone games do: software GL and a phone's GPU pay by the pixel. The share
// moves in steps of 1/32 between the quality level's floor and its render scale, down when the
// smoothed frame time runs over the target, up again only when the step is predicted to fit.
// The HUD is drawn at the screen's size whatever the share.
namespace eng {

class DynamicResolution {
public:
    static constexpr float kStep = 1.0f / 32.0f;

    // One frame that took `seconds` (from the last frame's start to this one's); returns the
    // share to draw this frame at. A target of 0 frames a second, or a floor at or above the
    // top, keeps the top. Pauses and loading (frames over half a second) are not counted.
    float Update(float seconds, float top, float floor, float targetFrameRate);
    float scale() const { return scale_; }
    float smoothedSeconds() const { return smoothed_; }
    void Reset();

private:
    float scale_ = 1;
    float smoothed_ = 0;
    int sinceChange_ = 0;
    int fastFrames_ = 0;
};

}  // namespace eng
