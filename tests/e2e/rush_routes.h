// The shortest solution of rush pack 1's level 1 (from the level solver), as
// drags from each piece's centre to where it goes on a 1136 x 640 screen; the
// last one is the escape.
#pragma once
#include <string>
#include <vector>

namespace rush_e2e {

inline const std::vector<std::string> kLevel1 = {"drag 793 230 793 140 300", "drag 523 230 523 410 300",
                                                 "drag 703 185 703 455 300", "drag 613 275 613 455 300",
                                                 "drag 388 275 1000 275 300"};

}  // namespace rush_e2e
