#include "common/quiz/quiz_rules.h"

#include <utility>

#include "common/shuffle.h"

namespace common::quiz {

std::vector<int> makeDeck(int rows, Rng& rng) {
  std::vector<int> deck(size_t(rows > 0 ? rows : 0));
  for (int i = 0; i < rows; ++i) deck[size_t(i)] = i + 1;
  common::shuffle(deck, rng);
  return deck;
}

std::array<int, kChoices> chooseFour(int n, Rng& rng) {
  // L[p] = p + 1 for p = 1..n-1, kept here 0-based (L[0] is the tables' L[1]).
  std::vector<int> L(size_t(n - 1));
  for (int p = 1; p <= n - 1; ++p) L[size_t(p - 1)] = p + 1;
  // First stage: positions 2..n-2 of L among themselves, so that the last
  // position (row entry n) only ever moves in the second stage, where it is
  // never among the first four for n >= 6.
  for (int p = 2; p <= n - 2; ++p) std::swap(L[size_t(p - 1)], L[size_t(rng.range(2, n - 2) - 1)]);
  for (int p = 1; p <= kChoices; ++p) std::swap(L[size_t(p - 1)], L[size_t(rng.range(1, kChoices) - 1)]);
  return {L[0], L[1], L[2], L[3]};
}

Question makeQuestion(const Table& table, int row, Rng& rng) {
  const Row& r = table[size_t(row - 1)];
  Question q;
  q.row = row;
  q.subject = r[0];
  const auto pos = chooseFour(int(r.size()), rng);
  for (int i = 0; i < kChoices; ++i) {
    q.items[size_t(i)] = r[size_t(pos[size_t(i)] - 1)];
    q.right[size_t(i)] = pos[size_t(i)] == 2;
    if (q.right[size_t(i)]) q.rightIndex = i + 1;
  }
  return q;
}

Question Round::next(Rng& rng) {
  ++m_k;
  return makeQuestion(*m_table, m_deck[size_t(m_k - 1)], rng);
}

std::string checkTable(const Table& table) {
  if (table.empty()) return "the table has no rows";
  for (size_t i = 0; i < table.size(); ++i) {
    if (int(table[i].size()) < kMinRowLength)
      return "row " + std::to_string(i + 1) + " has " + std::to_string(table[i].size()) + " entries, fewer than " +
             std::to_string(kMinRowLength);
    for (size_t j = 0; j < table[i].size(); ++j)
      if (table[i][j].empty()) return "row " + std::to_string(i + 1) + " entry " + std::to_string(j + 1) + " is empty";
  }
  return "";
}

}  // namespace common::quiz
