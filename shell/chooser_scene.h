// Scene `whoplays`: "who is playing?", shown after the splash when two or
// more children play on the device, and from the child's picture in the
// menu's corner. Each child's picture large; a tap on one plays as them and
// opens the menu. No reading needed.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

struct Family;

struct ChooserVisit {
  bool chosen = false;  // a picture was tapped: the others no longer answer
};

class ChooserScene : public eng::VisitScene<ChooserVisit> {
public:
  ChooserScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  std::vector<std::string> pictures() const override;
  void create() override;
  void show(eng::Phase phase) override;

  static constexpr int kPopInMs = 500, kPopStaggerMs = 90, kLeaveMs = 400;

private:
  void choose(int child, eng::Node& picture);
  common::Shared& m_shared;
  Family& m_family;
};

}  // namespace shell
