// The plain rules of the drag quiz that "what they eat" and "who lives where"
// share: the order of the questions and the four pictures each one offers.
//
// A table is a list of rows; a row is a list of picture names:
//   entry 1: what the question is about (an animal, or a habitat number);
//   entry 2: the right answer;
//   entries 3..n: the pool the wrong answers are drawn from (names may repeat).
// Rows and positions are counted from 1, as the tables are written.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/rng.h"

namespace common::quiz {

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

/// Fewest entries a row may have: the subject, the right answer and three more.
inline constexpr int kMinRowLength = 5;
/// Pictures offered per question.
inline constexpr int kChoices = 4;

/// The order of the questions: row numbers 1..rows, mixed by the app's shuffle.
std::vector<int> makeDeck(int rows, Rng& rng);

/// Row positions (2..n) of the four pictures, left to right, for a row of n
/// entries (n >= kMinRowLength). Positions 2..n-1 are listed; the middle run
/// 3..n-1 is mixed first (swap each with a uniform pick of that run), then the
/// first four (swap each with a uniform pick of 1..4). So position 2, the right
/// answer, is always shown once, and for rows of six or more the last entry
/// is never offered.
std::array<int, kChoices> chooseFour(int n, Rng& rng);

/// One question: the row it shows and its four pictures.
struct Question {
  int row = 0;                                 ///< row number, from 1
  std::string subject;                         ///< entry 1 of the row
  std::array<std::string, kChoices> items;     ///< picture names, left to right
  std::array<bool, kChoices> right{};          ///< true for the item showing entry 2
  int rightIndex = 0;                          ///< 1..4: which item is the right answer
};

/// The question for row number `row` (1-based) of `table`.
Question makeQuestion(const Table& table, int row, Rng& rng);

/// The run of one visit: the deck and how far along it the child is.
class Round {
public:
  Round(const Table& table, Rng& rng) : m_table(&table), m_deck(makeDeck(int(table.size()), rng)) {}
  /// Sets up the next question (k goes up by one). Only while !finished().
  Question next(Rng& rng);
  /// Questions set up so far (0 before the first).
  int k() const { return m_k; }
  /// True once the question in hand is the deck's last one.
  bool onLast() const { return m_k >= int(m_deck.size()); }
  const std::vector<int>& deck() const { return m_deck; }

private:
  const Table* m_table;
  std::vector<int> m_deck;
  int m_k = 0;
};

/// Why a table cannot be used, or "" when it can: every row has at least
/// kMinRowLength entries and no empty name.
std::string checkTable(const Table& table);

}  // namespace common::quiz
