cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a layer it may not use. Run as
#   cmake -DSOURCE_DIR=<project> -DSTAMP=<file> -P cmake/CheckLayers.cmake
# The layers, each with the layers it may include besides itself. A core folder is
# "core/<name>"; the files directly in core/ are "core". The tests, benchmarks and developer
# tools may use every layer and are not checked.
set(core_layers core core/numerics core/units core/report core/fluids core/geometry core/coil
                core/coil/detailed)
set(allowed_io "")
set(allowed_core "io")
set(allowed_core/numerics "io")
set(allowed_core/units "io")
set(allowed_core/report "io")
set(allowed_core/fluids "core/numerics;io")
set(allowed_core/geometry "core/report;core/numerics;io")
# The detailed tube-by-tube method: geometry and fluids, not the lumped coil model.
set(allowed_core/coil/detailed "core/geometry;core/fluids;core/numerics;io")
set(allowed_core/coil
    "core/coil/detailed;core/geometry;core/fluids;core/units;core/report;core/numerics;io")
set(allowed_cli "${core_layers};io")
set(allowed_python "cli;${core_layers};io")
# The windows: the grid's plain rules, the grid, the shell, the tools, each on those below.
set(allowed_ui/grid/logic "${core_layers};io")
set(allowed_ui/grid "ui/grid/logic;${core_layers};io")
set(allowed_ui/shell "ui/grid;ui/grid/logic;${core_layers};io")
set(allowed_ui/chart "${core_layers};io")
set(allowed_ui/tools "ui/chart;ui/shell;ui/grid;ui/grid/logic;${core_layers};io")
set(allowed_automation "${core_layers};io")
# The chart program draws with the chart's rules and the shell's boxes, not the tool windows.
set(allowed_app/tarnell "ui/chart;ui/shell;ui/grid;ui/grid/logic;${core_layers};io")
set(allowed_app "app/tarnell;automation;ui/tools;ui/chart;ui/shell;ui/grid;ui/grid/logic;${core_layers};io")
# The checked layers, the longest first (a file belongs to the first one its path starts with).
set(layers ui/grid/logic ui/grid ui/shell ui/tools ui/chart app/tarnell app automation python cli io
           core/numerics core/units core/report core/fluids core/geometry core/coil/detailed
           core/coil core)
# Headers only some layers may include: the document's writable coil is for the file layer of
# the coil document and for the command line's engine; windows, tools and the automation object
# change a coil only through the document's operations.
set(restricted_headers core/coil/DocumentCoilAccess.h)
set(users_of_core/coil/DocumentCoilAccess.h core/coil cli python)
# Folders of the project (anything else in quotes is a header beside the file).
set(project_folders core io cli ui app automation python tests bench tools)

function(layer_of path out)  # "core/coil/Coil.h" -> "core/coil", "ui/grid/logic/Fields.h" -> "ui/grid/logic"
  foreach(layer ${layers})
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(${out} "${layer}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  string(REPLACE "/" ";" parts "${path}")
  list(GET parts 0 top)
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

set(errors "")
set(patterns "")
foreach(layer ${layers})
  list(APPEND patterns ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
endforeach()
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${patterns})
list(REMOVE_DUPLICATES sources)
foreach(src ${sources})
  layer_of(${src} own)
  file(STRINGS ${SOURCE_DIR}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REPLACE "/" ";" parts "${header}")
    list(GET parts 0 top)
    if(NOT top IN_LIST project_folders)
      continue()
    endif()
    if(header IN_LIST restricted_headers AND NOT own IN_LIST users_of_${header})
      string(APPEND errors "  ${src} includes \"${header}\" (${own} may not use it)\n")
      continue()
    endif()
    layer_of(${header} target)
    if(target STREQUAL own OR target IN_LIST allowed_${own})
      continue()
    endif()
    string(APPEND errors "  ${src} includes \"${header}\" (${own} may not use ${target})\n")
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes that run against the direction of the layers:\n${errors}")
endif()
file(WRITE ${STAMP} "ok\n")
