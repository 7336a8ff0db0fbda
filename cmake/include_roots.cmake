# Each layer compiles against an include root of its own: a folder of the build
# tree that holds links to that layer's sources only (engine/ for the engine,
# common/ for common, games/<folder>/ for one game, ...). A target sees its own
# root and, through target_link_libraries, the roots of the layers below it, and
# nothing else of the source tree: an include that points up, or into another
# game, is not found and fails the compile. tools/check_layers.py still runs on
# every build: it gives the reason in words, and checks what a root cannot (SDL
# and Box2D outside engine .cpp files, includes spelled relative to the file).
set(LUMENO_INCLUDE_ROOTS ${CMAKE_BINARY_DIR}/include)

# lumeno_include_root(<target> <PUBLIC|INTERFACE> <path>...): the root
# include/<target>/ with one link per path (a folder or a file, relative to the
# source tree), added to the target's include directories.
function(lumeno_include_root target scope)
  set(root ${LUMENO_INCLUDE_ROOTS}/${target})
  foreach(rel ${ARGN})
    set(link ${root}/${rel})
    if(IS_SYMLINK ${link})
      continue()
    endif()
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${rel} ${link} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# The headers of common/ and engine/ that a game's rules may include (the
# generator and the plain common headers), as the layering check defines them.
execute_process(
  COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/check_layers.py --rules-headers ${CMAKE_SOURCE_DIR}
  OUTPUT_VARIABLE LUMENO_RULES_SHARED_HEADERS
  OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
# A header added to or removed from common/ may change that list.
file(GLOB_RECURSE lumeno_common_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/common/*.h)
