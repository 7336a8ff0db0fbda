// Scene `cornersettings`: the grown-ups' settings. Music, sound effects and
// speech each on or off, the language the clock's owl speaks, and school
// mode, as big switches on one friendly panel; a setting the system (or the
// command line) fixes is shown locked, with who fixed it. Each change is
// kept in the device's settings file at once. Its back button and the back
// key return to the scene it was opened from (the grown-ups' corner).
#pragma once
#include <map>
#include <string>

#include "engine/scene/scene.h"

namespace common {
struct Shared;
}
namespace eng {
class Circle;
class Node;
class Rect;
class Text;
}  // namespace eng

namespace shell {

/// One row's parts that change with its value.
struct SettingRow {
  eng::Node* control = nullptr;  // the switch, or the two language buttons' group
  eng::Rect* track = nullptr;    // a switch's pill
  eng::Circle* knob = nullptr;
  eng::Text* state = nullptr;    // "On" / "Off"
  eng::Rect* choice[2] = {nullptr, nullptr};  // the language buttons
  eng::Text* choiceText[2] = {nullptr, nullptr};
  eng::Text* note = nullptr;     // what it does, or who locked it
};

struct CornerSettingsVisit {
  std::map<std::string, SettingRow> rows;  // by setting key
  uint64_t listener = 0;                   // the settings' listener of this visit
};

class CornerSettingsScene : public eng::VisitScene<CornerSettingsVisit> {
public:
  explicit CornerSettingsScene(common::Shared& shared) : m_shared(shared) {}
  void create() override;
  std::vector<std::string> pictures() const override;
  void show(eng::Phase phase) override;
  void destroy() override;

private:
  void addRow(eng::Node& panel, const std::string& key, double x1, double x2, double y, double h);
  void change(const std::string& key, const std::string& value);
  void refresh(const std::string& key);
  void leave();
  common::Shared& m_shared;
  std::string m_returnTo = "intro";  // the scene it was opened from
};

}  // namespace shell
