cmake_minimum_required(VERSION 3.25)
# Fails when a source file includes a header of a folder above its own. Run as
#   cmake -DSOURCE_DIR=<project> -DSTAMP=<file> -P cmake/CheckLayers.cmake
# Folders and what each may include besides itself (a core folder is "core/<name>", a folder
# inside one "core/<name>/<sub>"; the files directly in core/ are "core"):
set(allowed_io "")
set(allowed_core "io")
set(allowed_core/numerics "io")
set(allowed_core/units "io")
set(allowed_core/report "io")
set(allowed_core/fluids "core/numerics;io")
set(allowed_core/geometry "core/report;core/numerics;io")
set(allowed_core/coil/detailed "core/geometry;core/fluids;core/numerics;io")
set(allowed_core/coil
    "core/coil/detailed;core/geometry;core/fluids;core/units;core/report;core/numerics;io")
set(allowed_cli
    "core;core/numerics;core/units;core/report;core/fluids;core/geometry;core/coil;core/coil/detailed;io")
# Folders of the project (anything else in quotes is a header beside the file).
set(project_folders core io cli ui app automation tests bench tools)

# "core/coil/Coil.h" -> "core/coil", "core/coil/detailed/Circuiting.h" -> "core/coil/detailed",
# "core/Version.h" -> "core"
function(folder_of path out)
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts n)
  list(GET parts 0 top)
  if(top STREQUAL "core" AND n GREATER 3)
    list(GET parts 1 sub)
    list(GET parts 2 inner)
    set(${out} "core/${sub}/${inner}" PARENT_SCOPE)
  elseif(top STREQUAL "core" AND n GREATER 2)
    list(GET parts 1 sub)
    set(${out} "core/${sub}" PARENT_SCOPE)
  else()
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

set(errors "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/core/*.h ${SOURCE_DIR}/core/*.cpp ${SOURCE_DIR}/io/*.h ${SOURCE_DIR}/io/*.cpp
  ${SOURCE_DIR}/cli/*.h ${SOURCE_DIR}/cli/*.cpp)
foreach(src ${sources})
  folder_of(${src} own)
  file(STRINGS ${SOURCE_DIR}/${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REPLACE "/" ";" parts "${header}")
    list(GET parts 0 top)
    if(NOT top IN_LIST project_folders)
      continue()
    endif()
    folder_of(${header} target)
    if(target STREQUAL own OR target IN_LIST allowed_${own})
      continue()
    endif()
    string(APPEND errors "  ${src} includes \"${header}\" (${own} may not use ${target})\n")
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes that run against the direction of the folders:\n${errors}")
endif()
file(WRITE ${STAMP} "ok\n")
