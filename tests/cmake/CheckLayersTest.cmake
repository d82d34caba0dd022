# The include check fails on a bad include in every layer and names each one: a tree with one
# file per layer, each including a header of a layer it may not use, and a tree of good
# includes that passes.
#   cmake -DCHECK=<cmake/CheckLayers.cmake> -DWORK=<folder> -P CheckLayersTest.cmake
set(bad
  "io/Bad.cpp|core/coil/Coil.h"
  "core/Bad.cpp|core/coil/Coil.h"
  "core/numerics/Bad.cpp|core/fluids/Psychro.h"
  "core/units/Bad.cpp|core/numerics/Root.h"
  "core/report/Bad.cpp|core/units/Units.h"
  "core/fluids/Bad.cpp|core/geometry/FinAndTube.h"
  "core/geometry/Bad.cpp|core/fluids/Psychro.h"
  "core/coil/Bad.cpp|cli/Commands.h"
  "core/coil/detailed/Bad.cpp|core/coil/EvapCoil.h"
  "cli/Bad.cpp|ui/grid/EntryGrid.h"
  "python/Bad.cpp|automation/AutomationServer.h"
  "ui/grid/logic/Bad.cpp|ui/grid/EntryGrid.h"
  "ui/grid/Bad.cpp|ui/shell/OvrelForm.h"
  "ui/shell/Bad.cpp|ui/tools/fintube/FatForm.h"
  "ui/tools/Bad.cpp|app/ToolHooks.h"
  "automation/Bad.cpp|ui/shell/OvrelForm.h"
  "app/tarnell/Bad.cpp|ui/tools/fintube/FatForm.h"
  "ui/chart/Bad.cpp|ui/shell/MessageBoxes.h"
  "app/Bad.cpp|python/Module.h"
  # The document's writable coil is not for windows, tools or the automation object.
  "ui/shell/BadCoil.cpp|core/coil/DocumentCoilAccess.h"
  "ui/tools/fintube/BadCoil.cpp|core/coil/DocumentCoilAccess.h"
  "automation/BadCoil.cpp|core/coil/DocumentCoilAccess.h"
  "app/BadCoil.cpp|core/coil/DocumentCoilAccess.h")
set(good
  "ui/tools/Good.cpp|ui/shell/OvrelForm.h"
  "ui/tools/fintube/Good.cpp|ui/chart/ChartScale.h"
  "app/tarnell/Good.cpp|ui/chart/ChartHandOver.h"
  "ui/grid/Good.h|ui/grid/logic/Fields.h"
  "app/Good.cpp|app/tarnell/PsyChart.h"
  "python/Good.cpp|cli/Commands.h"
  "core/coil/Good.cpp|core/fluids/Psychro.h"
  "core/coil/Good.cpp|core/coil/detailed/DetailedEvaporator.h"
  "core/coil/GoodCoil.cpp|core/coil/DocumentCoilAccess.h"
  "cli/GoodCoil.cpp|core/coil/DocumentCoilAccess.h")

function(write_tree root entries)
  file(REMOVE_RECURSE ${root})
  foreach(entry ${entries})
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 file)
    list(GET pair 1 header)
    file(WRITE ${root}/${file} "#include <vector>\n#include \"${header}\"\n")
  endforeach()
endfunction()

write_tree(${WORK}/bad "${bad}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/bad -DSTAMP=${WORK}/bad.stamp
                -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree of bad includes")
endif()
foreach(entry ${bad})
  string(REPLACE "|" ";" pair "${entry}")
  list(GET pair 0 file)
  string(FIND "${err}" "  ${file} includes" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name ${file}:\n${err}")
  endif()
endforeach()

write_tree(${WORK}/good "${good}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/good -DSTAMP=${WORK}/good.stamp
                -P ${CHECK} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the check refused good includes:\n${err}")
endif()
