# lumeno_game_facts(<id> <out>): reads games/<id>/game.json and writes a C++
# header with its facts as a constexpr common::GameFacts, `kFacts`, in
# namespace games::<id>. The asset tool reads the same file for the menu logo.
function(lumeno_game_facts dir_id json out)
  file(READ ${json} text)
  foreach(key number id title firstScene launch launchMs colour)
    string(JSON v ERROR_VARIABLE err GET "${text}" ${key})
    if(err)
      message(FATAL_ERROR "${json}: missing \"${key}\" (${err})")
    endif()
    set(${key} "${v}")
  endforeach()
  if(NOT id STREQUAL dir_id)
    message(FATAL_ERROR "${json}: the id is not the name given to lumeno_add_game")
  endif()
  string(JSON nscenes LENGTH "${text}" scenes)
  set(scene_list "")
  math(EXPR last "${nscenes} - 1")
  set(has_first FALSE)
  foreach(i RANGE ${last})
    string(JSON s GET "${text}" scenes ${i})
    string(APPEND scene_list "\"${s}\", ")
    if(s STREQUAL firstScene)
      set(has_first TRUE)
    endif()
  endforeach()
  if(NOT has_first)
    message(FATAL_ERROR "${json}: the first scene \"${firstScene}\" is not among \"scenes\"")
  endif()
  set(effects "crossFade;CrossFade;fade;Fade;zoomInOut;ZoomInOut;zoomInOutFade;ZoomInOutFade;none;None")
  list(FIND effects "${launch}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${json}: unknown launch transition \"${launch}\"")
  endif()
  math(EXPR at "${at} + 1")
  list(GET effects ${at} effect)
  set(body "// Made by the build from games/${id}/game.json; edit that file instead.
#pragma once
#include <string_view>

#include \"common/game_info.h\"

namespace games::${id} {

inline constexpr std::string_view kSceneNames[] = {${scene_list}};
inline constexpr common::GameFacts kFacts{
    .number = ${number},
    .id = \"${id}\",
    .title = \"${title}\",
    .firstScene = \"${firstScene}\",
    .scenes = kSceneNames,
    .launch = {eng::Effect::${effect}, ${launchMs}},
    .colour = \"${colour}\",
};

}  // namespace games::${id}
")
  file(CONFIGURE OUTPUT ${out} CONTENT "${body}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${json})
endfunction()
