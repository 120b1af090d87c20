#pragma once
#include <functional>

// A wallet listener: takes the signed change of the money held (negative when money was spent).
using OnWalletUpdatedHandler = std::function<void(int valueDifference)>;
