// The menu's launch guard and selected game, as plain state: a tap on a logo
// launches only when the guard is armed (armed each time the menu has
// finished showing), so a stray tap during a change of scene never launches.
#pragma once

namespace shell {

class MenuGuard {
public:
  /// The menu has finished showing.
  void menuShown() { m_armed = true; }
  /// A tap ended on logo `game`: true when a launch is to be scheduled now.
  bool logoTapped(int game) {
    m_selected = game;
    if (m_armed) {
      m_armed = false;
      return true;
    }
    m_armed = true;
    return false;
  }
  /// The scroll view moved: nothing is selected any more.
  void scrolled() { m_selected = 0; }
  /// A scroll-view touch ended: true when a launch is to be scheduled now.
  bool scrollEnded() {
    if (m_selected != 0 && m_armed) {
      m_armed = false;
      return true;
    }
    return false;
  }
  int selected() const { return m_selected; }
  bool armed() const { return m_armed; }

private:
  bool m_armed = false;
  int m_selected = 0;
};

}  // namespace shell
