// Scene `childname`: a name for the child whose page the corner shows, typed
// on big letter keys (no system keyboard needed, the same on every device).
// "Done" keeps it; the back button leaves the name as it was.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}
namespace eng {
class Text;
}

namespace shell {

struct Family;

struct NameVisit {
  std::string name;
  eng::Text* shown = nullptr;
};

class NameScene : public eng::VisitScene<NameVisit> {
public:
  NameScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  std::vector<std::string> pictures() const override;
  void create() override;

  static constexpr int kNameLetters = 12;
  static constexpr int kChangeMs = 300;

private:
  void press(const std::string& key);
  void refresh();
  common::Shared& m_shared;
  Family& m_family;
};

}  // namespace shell
