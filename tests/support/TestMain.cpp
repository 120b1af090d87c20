#include <gmock/gmock.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include "LogCheck.h"

int main(int argc, char** argv) {
    // No test needs a screen or a sound card; a test that wants another driver sets its own.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleMock(&argc, argv);
    testing_support::InstallLogCheck();
    return RUN_ALL_TESTS();
}
