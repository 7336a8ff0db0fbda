// Scene `lumeno`: the maker's animated logo.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace shell {

class SplashScene : public eng::Scene {
public:
  std::vector<std::string> pictures() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;

private:
  eng::Node* m_pieces[10] = {};
};

}  // namespace shell
