// What a game tells a grown-up of one child's progress: a few figures (levels
// done of all, stars won of all, medals, a best score), read from the same
// tables the game writes. Each game that keeps progress gives one summary
// function with its info (games/<id>/summary.cpp); the grown-ups' corner
// shows the figures as pictures and numbers, and knows nothing of the tables.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/table.h"

namespace common {

/// One figure of a game's progress.
struct ProgressFigure {
  enum class Kind {
    Done,    ///< levels, figures or pictures done: `value` of `total`
    Stars,   ///< stars won: `value` of `total`
    Medals,  ///< medals won: `value` of `total` (`gold` of them gold)
    Record,  ///< a best score: `value` (no total)
  };
  Kind kind = Kind::Done;
  int value = 0;
  int total = 0;
  int gold = 0;
};

/// A game's progress: its figures, in the order they are shown.
struct GameProgress {
  std::vector<ProgressFigure> figures;
};

/// Reads one of the child's tables by file name ("TablaRush.json"): nothing
/// when the child has none (never played) or it is damaged. Writes nothing.
using ReadTable = std::function<std::optional<eng::Table>(const std::string& file)>;

/// A game's summary of one child's progress.
using SummaryFn = GameProgress (*)(const ReadTable& read);

/// A game's best score, entry 1 of `record` in table `file` (0 when none).
GameProgress bestScore(const ReadTable& read, const std::string& file);

/// Entries first..first+count-1 of the list `key` that hold `true`.
int countTrue(const eng::Table& t, const std::string& key, int first, int count);
/// Sum of entries first..first+count-1 of the list `key`, each taken as a
/// whole number in [0, most] (anything else counts 0).
int sumClamped(const eng::Table& t, const std::string& key, int first, int count, int most);
/// Entries first..first+count-1 of `key` that hold a whole number in [least, most].
int countWhole(const eng::Table& t, const std::string& key, int first, int count, int least, int most);

}  // namespace common
