// A grown-up check in front of every link out of the app: a sum that a reader
// answers by tapping one of three numbers. Only the right answer opens the
// address; anything else closes the check. Drawn over everything (owned by
// the stage, so it survives the overlay that asked for it).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Context;
}

namespace common {

/// Shows the check; the right answer opens `url` (logged as "url").
/// Logs `gate {shown:true}` and then `gate {passed}`.
void askGrownUp(eng::Context& ctx, const std::string& url);
/// Shows the check; the right answer runs `onPassed` (once, after the check
/// has gone). Logs as above.
void askGrownUp(eng::Context& ctx, std::function<void()> onPassed);
/// Whether a check is on screen now.
bool grownUpCheckOpen(eng::Context& ctx);

/// The question and its three choices (one right), from the seeded generator.
struct GateQuestion {
  int a = 0, b = 0;
  int choices[3] = {0, 0, 0};
  int answer() const { return a + b; }
};
GateQuestion makeGateQuestion(uint64_t r1, uint64_t r2, uint64_t r3);

}  // namespace common
