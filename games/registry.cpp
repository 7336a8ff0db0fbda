#include "games/registry.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"

// One line per game: its folder name. Adding a game is its folder and a line here.
#define LUMENO_GAMES(X) \
  X(train)              \
  X(findit)             \
  X(tangram)            \
  X(rush)               \
  X(clock)              \
  X(memory)             \
  X(slide)              \
  X(circus)             \
  X(eat)                \
  X(habitat)            \
  X(candy)              \
  X(g2048)

#define LUMENO_DECLARE_GAME(id) \
  namespace games::id {         \
  extern const common::GameInfo kGame; \
  }
LUMENO_GAMES(LUMENO_DECLARE_GAME)
#undef LUMENO_DECLARE_GAME

namespace games {

namespace {

#define LUMENO_LIST_GAME(id) &games::id::kGame,
constexpr const common::GameInfo* kListed[] = {LUMENO_GAMES(LUMENO_LIST_GAME)};
#undef LUMENO_LIST_GAME

std::array<const common::GameInfo*, std::size(kListed)> sorted() {
  std::array<const common::GameInfo*, std::size(kListed)> out;
  std::copy(std::begin(kListed), std::end(kListed), out.begin());
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->facts.number < b->facts.number; });
  for (size_t i = 0; i < out.size(); ++i)
    ENG_ASSERT(out[i]->facts.number == int(i) + 1);  // numbers run 1..N without gaps
  return out;
}

}  // namespace

std::span<const common::GameInfo* const> all() {
  static const auto games = sorted();
  return games;
}

const common::GameInfo* byNumber(int number) {
  auto list = all();
  if (number < 1 || number > int(list.size())) return nullptr;
  return list[size_t(number - 1)];
}

}  // namespace games
