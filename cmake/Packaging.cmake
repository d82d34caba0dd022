# The Debian package: "cpack -G DEB" in the build folder writes ovrel_<version>_<arch>.deb
# holding whatever "cmake --install" installs, below /usr. The Depends line is worked out from
# the shared libraries the programs and the Python module link (dpkg-shlibdeps) and the Python
# packages the module needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ovrel)
# The program's own version (what "ovrel-cli --version" says), written once in core/Version.cpp.
file(STRINGS ${PROJECT_SOURCE_DIR}/core/Version.cpp version_line REGEX "ProgramVersion\\(\\)")
string(REGEX MATCH "\"([0-9.]+)\"" version_match "${version_line}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "cmake/Packaging.cmake: no version found in core/Version.cpp")
endif()
set(CPACK_PACKAGE_VERSION ${CMAKE_MATCH_1})
set(CPACK_PACKAGE_VENDOR "Pellucor")
set(CPACK_PACKAGE_CONTACT "Ovrel developers <ovrel@pellucor.example>")
# The summary and the long description are those of debian/control, the source package's,
# so that both routes build the same package.
file(READ ${PROJECT_SOURCE_DIR}/debian/control control_text)
string(REGEX MATCH "\nDescription: ([^\n]*)\n((( [^\n]*)\n?)*)" description_match "${control_text}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "cmake/Packaging.cmake: no Description in debian/control")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
# cpack puts the summary first and indents each line of the long description by one space.
string(REGEX REPLACE "(^|\n) " "\\1" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CMAKE_MATCH_2}")
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # ovrel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://pellucor.example/ovrel")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(deb_depends)
if(OVREL_PYTHON_BUILT)
  # The module is built for one Python version: the interpreter of that version and NumPy.
  execute_process(COMMAND ${OVREL_PYTHON_EXECUTABLE} -c
                  "import sys; print(f'{sys.version_info[0]}.{sys.version_info[1]}')"
                  OUTPUT_VARIABLE py_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "." ";" py_parts "${py_version}")
  list(GET py_parts 0 py_major)
  list(GET py_parts 1 py_minor)
  math(EXPR py_next "${py_minor} + 1")
  list(APPEND deb_depends "python3 (>= ${py_version})" "python3 (<< ${py_major}.${py_next})" python3-numpy)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas, bash-completion")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-dask, python3-distributed")
else()
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "bash-completion")
endif()
# The desktop program's SVG icons need Qt's SVG icon engine plug-in (libqt6svg6): the programs
# link Qt SVG, so dpkg-shlibdeps names that package already.
list(JOIN deb_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

include(CPack)
