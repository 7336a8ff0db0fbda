// Scene `childprogress`: one child's page in the grown-ups' corner. Their
// progress in every game as pictures and numbers, read from their own tables
// through each game's summary; their picture (a tap changes it); and buttons
// to save their progress to a file, bring progress in from one, and take
// them off the list (their tables kept aside).
#pragma once
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}
namespace eng {
class Image;
class Text;
}

namespace shell {

struct Family;

struct ChildVisit {
  eng::Image* sign = nullptr;   // the tick or cross of the last file action
  eng::Text* signText = nullptr;
};

class ChildScene : public eng::VisitScene<ChildVisit> {
public:
  ChildScene(common::Shared& shared, Family& family) : m_shared(shared), m_family(family) {}
  std::vector<std::string> pictures() const override;
  void create() override;

  static constexpr int kChangeMs = 300;

private:
  void buildProgress(int child);
  void exportFile();
  void importFile();
  void askRemove();
  void showSign(bool ok, const std::string& text);
  common::Shared& m_shared;
  Family& m_family;
  // A sign to show when the page is next built (after it was rebuilt to show
  // progress just brought in).
  bool m_signWaiting = false, m_signOk = false;
  std::string m_signWords;
};

}  // namespace shell
