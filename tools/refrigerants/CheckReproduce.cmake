# Regenerates the refrigerant database, the blend transport estimates and the fit report into OUT and checks
# that they equal the shipped files byte for byte.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(
  COMMAND "${FIT}" --tables "${TABLES}" --out "${OUT}/RefLib8.rdf" --mix-dir "${OUT}" --report "${OUT}/FitReport.md"
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ovrel-fit-refrigerants failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/RefLib8.rdf" "${SHIPPED}"
  RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "The regenerated RefLib8.rdf differs from the shipped ${SHIPPED}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/FitReport.md" "${REPORT}"
  RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "The regenerated FitReport.md differs from the shipped ${REPORT}")
endif()
file(GLOB mixes "${OUT}/mix_*.csv")
if(NOT mixes)
  message(FATAL_ERROR "No blend transport estimates were written")
endif()
foreach(m ${mixes})
  get_filename_component(name "${m}" NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${m}" "${MIXDIR}/${name}"
    RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "The regenerated ${name} differs from the shipped one")
  endif()
endforeach()
message(STATUS "RefLib8.rdf and the blend estimates reproduce byte for byte")
