#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCheck.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    testing_support::InstallLogCheck();
    return RUN_ALL_TESTS();
}
