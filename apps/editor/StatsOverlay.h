#pragma once

// The small overlay the scene view shows over itself: the mouse position, the transform-tool
// toolbar and the frame rates. Keeps its sampling state and corner between draws of one record.

class StatsOverlay {
public:
    // Must be called while another window is being drawn: the overlay sits below its top-left
    // corner.
    void Draw();

private:
    void DrawCornerMenu();
    void SampleFrameRate();

    float distance = 10.0f;
    float lastSampleTime = 0.0f;
    float currentTime = 0.0f;
    float backgroundAlpha = 0.35f;
    // -1 custom, 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    int corner = 0;
    int approximateFramesPerSecond = 0;
    int frameAtLastSample = 0;
    int currentFrame = 0;
    bool open = true;
    int windowFlags = 4;
};
