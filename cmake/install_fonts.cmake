# Installs the fonts Debian packages as well (LUMENO_FONT_NAMES, see
# CMakeLists.txt): under the /usr prefix the relative links of
# LUMENO_FONT_LINKS to the distribution's copies, under any other the
# tree's own copies from LUMENO_FONT_TREE.
foreach(name IN LISTS LUMENO_FONT_NAMES)
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/*$")
    file(INSTALL ${LUMENO_FONT_LINKS}/${name} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lumeno/fonts")
  elseif(EXISTS ${LUMENO_FONT_TREE}/${name})
    file(INSTALL ${LUMENO_FONT_TREE}/${name} DESTINATION "${CMAKE_INSTALL_PREFIX}/share/lumeno/fonts")
  endif()
endforeach()
