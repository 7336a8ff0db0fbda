/*
 * Counts each star once; a number outside the round is answered like a repeat, with AlreadyTapped,
 * and changes nothing.
 */
#include "games/starter/rules.h"

#include <algorithm>

namespace games::starter {

Outcome Round::tap(int i) {
  if (i < 1 || i > int(m_tapped.size()) || m_tapped[size_t(i - 1)]) return Outcome::AlreadyTapped;
  m_tapped[size_t(i - 1)] = true;
  return left() == 0 ? Outcome::RoundDone : Outcome::Counted;
}

int Round::left() const { return int(std::count(m_tapped.begin(), m_tapped.end(), false)); }

}  // namespace games::starter
