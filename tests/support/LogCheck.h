#pragma once
#include <string>

// Every Error or Exception log line written while a test runs (from any thread) fails that test, unless
// the test declared it beforehand. Installed for every test executable by the shared main.
//
//   testing_support::ExpectLogError("DeadReferenceError");      // at least one such line
//   testing_support::ExpectLogError("cannot be written", 2);    // exactly two
//   testing_support::AllowLogError("timed out");                // any number, none included
//
// A declaration matches a line whose "Type: message" text contains `part` (case-sensitive); each line is
// taken by the first declaration that matches. Declare before the code that logs, in the test body or a
// fixture's SetUp.
namespace testing_support {

inline constexpr int kAtLeastOnce = -1;

void ExpectLogError(const std::string& part, int times = kAtLeastOnce);
void AllowLogError(const std::string& part);

// Installs the check as a GoogleTest event listener (the shared main does this).
void InstallLogCheck();

}  // namespace testing_support
