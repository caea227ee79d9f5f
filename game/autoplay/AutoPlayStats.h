#pragma once
// What the built-in player measured while it played: how well a hover
// catches balls, where released balls land and how soon they settle, and
// how long the level's initial drop took to come to rest.

struct AutoPlayStats {
    // Hovers over a compartment holding at least kBusyCompartment balls of the tube's kind...
    int busyHovers = 0;
    // ...and those that captured a ball within kCaptureWindow seconds.
    int busyHoversCaptured = 0;
    // Balls the tube let go from up in it, those that ended in the compartment
    // below the tube, and those at rest within kRestWindow seconds of the drop.
    int released = 0;
    int landedBelow = 0;
    int restedInTime = 0;
    // Released balls that ended in a compartment other than the one below the tube (over a divider).
    int landedElsewhere = 0;
    // Balls still counted as captured at the release that the tube never
    // lifted (touched in passing, or buried under others): they stay put.
    int leftBehind = 0;
    // Every hover, and the balls captured by them in all.
    int hovers = 0;
    int capturedBalls = 0;
    // The current level's initial drop: game seconds from the balls' appearance
    // until all of them (but those the tube has caught meanwhile) lay still at
    // once; below 0 while that has not happened within kDropSettleWindow.
    double dropSettleSeconds = -1.0;

    static constexpr int kBusyCompartment = 10;
    static constexpr float kCaptureWindow = 2.0f;
    static constexpr float kRestWindow = 3.0f;
    static constexpr float kDropSettleWindow = 60.0f;

    static double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 1.0; }
};
