// Scene `introfindit`: the picture picker. Six thumbnails in two rows of three
// spread over the visible width; a tap on one sets `level` and opens the game.
// A back button returns to the menu; the more-apps button (added once the
// scene is on screen) opens the store's list behind the grown-up check.
#pragma once
#include <string>
#include <vector>
#include <memory>

#include "engine/scene/scene.h"
#include "games/findit/findit_state.h"

namespace games::findit {

class PickerScene : public eng::Scene {
public:
  explicit PickerScene(std::shared_ptr<FinditState> state) : m_state(std::move(state)) {}
  std::vector<std::string> leadsTo() const override;
  void create() override;
  void show(eng::Phase phase) override;

private:
  void open(int k);

  std::shared_ptr<FinditState> m_state;
};

}  // namespace games::findit
