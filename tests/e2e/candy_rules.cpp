// The candy rules built into the end-to-end binary, which chooses its swaps
// and checks the app's clearings with them (the binary links no game).
#include "games/candy/rules.cpp"  // NOLINT(bugprone-suspicious-include)
