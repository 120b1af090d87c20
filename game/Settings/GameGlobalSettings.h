#pragma once
#include <array>

// Global constants of the game.
class GameGlobalSettings {
public:
    class TimePlayedAnalyticsSettings {
    public:
        // Cumulative play time, in seconds, at which a play-time event is sent. Ascending: the
        // session's walk over it relies on that.
        static constexpr std::array<float, 5> TimeThresholds{300.0f, 600.0f, 1200.0f, 1800.0f, 2400.0f};
    };
};
