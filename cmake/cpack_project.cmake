# Read by cpack as it starts a generator (CPACK_PROJECT_CONFIG_FILE).
#
# The Debian package's dependencies: the font packages the tree links to and
# what dpkg-shlibdeps finds the app's binary needs. CPack's own
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS first runs `file` once for every installed
# file to find the binaries (about 1250 processes, 16 of the package's 22
# seconds); there is one binary, and this asks dpkg-shlibdeps about it alone.
if(CPACK_GENERATOR STREQUAL "DEB")
  string(RANDOM LENGTH 8 tag)
  set(dir "${CPACK_LUMENO_BUILD_DIR}/packaging/shlibdeps-${tag}")
  # dpkg-shlibdeps runs in a source tree's top folder: an empty debian/control.
  file(WRITE "${dir}/debian/control" "")
  execute_process(
    COMMAND dpkg-shlibdeps --ignore-missing-info -O "${CPACK_LUMENO_APP}"
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  file(REMOVE_RECURSE "${dir}")
  if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps on ${CPACK_LUMENO_APP} failed (${rc}): ${err}${out}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_LUMENO_FONT_DEPENDS}, ${CMAKE_MATCH_1}")
endif()
