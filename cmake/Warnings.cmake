# Common compile settings for every target of the project.
add_library(ovrel_options INTERFACE)
target_compile_options(ovrel_options INTERFACE -Wall -Wextra)
# (The source tree's data folder is for the tests and benchmarks that read the shipped files;
# no installed program uses it.)
target_compile_definitions(ovrel_options INTERFACE OVREL_SOURCE_DATA_DIR="${OVREL_SOURCE_DATA_DIR}")
# Hardened programs, as Debian builds them: stack protector and clash protection, fortified
# string and memory functions (they need the optimiser), control-flow protection, full RELRO
# with immediate binding. The sanitizer and fuzzing builds go without them. A packaging build
# that brings these flags of its own (dpkg-buildflags) gets them only once.
option(OVREL_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(OVREL_HARDENING AND NOT OVREL_SANITIZE AND NOT OVREL_TSAN AND NOT OVREL_FUZZ)
  target_compile_options(ovrel_options INTERFACE -fstack-protector-strong -fstack-clash-protection)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    target_compile_options(ovrel_options INTERFACE -fcf-protection)
  endif()
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(ovrel_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(ovrel_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
if(OVREL_SANITIZE)
  target_compile_options(ovrel_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(ovrel_options INTERFACE -fsanitize=address,undefined)
endif()
if(OVREL_TSAN)
  if(OVREL_SANITIZE)
    message(FATAL_ERROR "OVREL_TSAN and OVREL_SANITIZE cannot be combined")
  endif()
  target_compile_options(ovrel_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ovrel_options INTERFACE -fsanitize=thread)
endif()
