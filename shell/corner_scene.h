// Scene `grownups`: the grown-ups' corner, behind the grown-up check of the
// options overlay. The children on the list (a tap opens a child's page,
// `childprogress`), a button to add one (`childpicture`), the children taken
// off the list with a button each to put them back, and "settings" when a
// scene `cornersettings` is registered.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}

namespace shell {

struct Family;

struct CornerVisit {};

class CornerScene : public eng::VisitScene<CornerVisit> {
public:
  CornerScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  std::vector<std::string> pictures() const override;
  void create() override;

  /// The scene the settings button opens, when one is registered.
  static constexpr const char* kSettingsScene = "cornersettings";
  static constexpr int kChangeMs = 300;

private:
  void restore(int child);
  common::Shared& m_shared;
  Family& m_family;
};

}  // namespace shell
