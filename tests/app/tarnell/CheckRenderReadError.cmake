# tarnell --render on a file that fails while it is read (/proc/self/mem gives an I/O error):
# the program says so and ends with status 1, instead of aborting on the library's error.
# -DTARNELL=<the program> -DOUT=<a picture file that must not be written>
file(REMOVE "${OUT}")
execute_process(COMMAND "${TARNELL}" --render /proc/self/mem "${OUT}"
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_VARIABLE out)
set(expected "tarnell: /proc/self/mem: \"/proc/self/mem\" cannot be read: Input/output error\n")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "status ${status}, not 1; said: ${err}")
endif()
string(FIND "${err}" "${expected}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "said \"${err}\", not \"${expected}\"")
endif()
if(EXISTS "${OUT}")
  message(FATAL_ERROR "${OUT} was written")
endif()
