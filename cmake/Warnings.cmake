# Common compile settings for every target of the project.
add_library(ovrel_options INTERFACE)
target_compile_options(ovrel_options INTERFACE -Wall -Wextra)
target_compile_definitions(ovrel_options INTERFACE
  OVREL_SOURCE_DATA_DIR="${OVREL_SOURCE_DATA_DIR}"
  OVREL_INSTALL_DATA_DIR="${CMAKE_INSTALL_PREFIX}/${OVREL_DATA_INSTALL_DIR}")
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
