// Scene `lumeno`: the maker's animated logo.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace shell {

struct SplashVisit {
  eng::Node* pieces[10] = {};
};

class SplashScene : public eng::VisitScene<SplashVisit> {
public:
  std::vector<std::string> pictures() const override;
  void create() override;
  void show(eng::Phase phase) override;
  void hide(eng::Phase phase) override;
};

}  // namespace shell
