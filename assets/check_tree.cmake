# cmake -DDIR=TREE -P check_tree.cmake: fails unless TREE holds a generated asset tree.
if(NOT IS_DIRECTORY "${DIR}/logojuegos")
  message(FATAL_ERROR "no asset tree in ${DIR}: run `make assets` in the build that generates it first")
endif()
