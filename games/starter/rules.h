// The game's rules as plain state and moves (no engine include): here, a
// round of stars to tap; a round is done when every star has been tapped once.
#pragma once
#include <cstddef>
#include <vector>

namespace games::starter {

enum class Outcome { Counted, AlreadyTapped, RoundDone };

class Round {
public:
  explicit Round(int stars) : m_tapped(size_t(stars), false) {}
  /// Star i (from 1) was tapped.
  Outcome tap(int i);
  int left() const;

private:
  std::vector<bool> m_tapped;
};

}  // namespace games::starter
