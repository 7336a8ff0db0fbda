# The libraries of the web build (emscripten): built from Debian's sources by
# scripts/web/libs.sh into LUMENO_WEB_PREFIX, named as the native build's
# find_package() names them.
set(LUMENO_WEB_PREFIX "" CACHE PATH "The web build's libraries (scripts/web/libs.sh)")
if(NOT EXISTS "${LUMENO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "LUMENO_WEB_PREFIX (${LUMENO_WEB_PREFIX}) holds no libraries: run `make web`")
endif()
function(lumeno_web_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files "")
  foreach(lib ${ARGN})
    list(APPEND files ${LUMENO_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${LUMENO_WEB_PREFIX}/include/SDL2;${LUMENO_WEB_PREFIX}/include"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
lumeno_web_lib(SDL2::SDL2 SDL2)
lumeno_web_lib(SDL2_image::SDL2_image SDL2_image SDL2)
lumeno_web_lib(SDL2_ttf::SDL2_ttf SDL2_ttf freetype brotlidec SDL2)
lumeno_web_lib(SDL2_mixer::SDL2_mixer SDL2_mixer SDL2)
lumeno_web_lib(box2d::box2d box2d)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${LUMENO_WEB_PREFIX}/include")
