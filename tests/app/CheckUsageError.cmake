# An unknown option of the desktop program is a usage error: status 2, the option named, no
# window (run without a display).
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
execute_process(COMMAND ${PROGRAM} --bogus RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown option --bogus")
  message(FATAL_ERROR "ovrel --bogus: status ${rc}, stderr: ${err}")
endif()
