#pragma once
// The class-wide values of the ad-funded unlocks live as long as the process: the game never
// resets them. Tests that run several cases in one process put them back to their start values
// with this, before each case, as a new process would find them.

namespace rodovia::test {

void resetAdUnlockValuesForTests();

}  // namespace rodovia::test
