# Adds a user's table with "ovrel-locations add" in a home of its own: the user's copy gets the
# new country and the replaced place, the program reads the copy, and the database it started
# from is left exactly as it was.
#   -DTOOL=<ovrel-locations> -DCLI=<ovrel-cli> -DHOME=<scratch folder> -DSHARED=<database folder>
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME})
set(table ${HOME}/mine.csv)
file(WRITE ${table}
  "country,region,place,lat,lon,tz,alt_m,cool_db,cool_wb,heat_db,wind_ms,max_db,min_db,range_db\n"
  "Canada,ON,Toronto Pearson,43.68,-79.63,-5,173,31.3,22.7,-20.1,4.9,34,-25,10.4\n"
  "United States,CO,Denver Intl AP,39.83,-104.65,-7.0,1650,35.0,15.0,-13.9,3.8,40.0,-19.4,17.1\n")
set(env ${CMAKE_COMMAND} -E env HOME=${HOME} XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_DOCUMENTS_DIR=)

set(shared_files "${SHARED}/Regions.idx" "${SHARED}/+All.wdb" "${SHARED}/United States.wdb")
foreach(f ${shared_files})
  file(SHA256 "${f}" before_${f})
endforeach()

function(run expect_text)
  execute_process(COMMAND ${env} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}): ${err}")
  endif()
  string(FIND "${out}" "${expect_text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${ARGN} did not print '${expect_text}':\n${out}")
  endif()
endfunction()

run("1 places added and 1 replaced" ${TOOL} add ${table})
if(NOT EXISTS "${HOME}/.local/share/Pellucor/Common Files/Canada.wdb")
  message(FATAL_ERROR "the user's copy has no Canada.wdb")
endif()
run("\"count\":908" ${CLI} locations --json)
run("\"location\":\"Toronto Pearson, ON\"" ${CLI} locations --database Canada --json)
run("\"cool_db\":35," ${CLI} locations --database "United States" --region CO --search "Denver Intl" --json)
# Adding the same table again replaces both places.
run("0 places added and 2 replaced" ${TOOL} add ${table})

# A row of too few cells would have replaced Denver's record with values not known: the table is
# refused with its file, line and reason (its texts escaped), and the user's copy stays as it was.
set(short ${HOME}/short.csv)
file(WRITE ${short}
  "country,region,place,lat,lon,tz,alt_m,cool_db,cool_wb,heat_db,wind_ms,max_db,min_db,range_db\n"
  "United States,CO,Denver Intl AP\n")
set(user_all "${HOME}/.local/share/Pellucor/Common Files/+All.wdb")
file(SHA256 "${user_all}" user_before)
execute_process(COMMAND ${env} ${TOOL} add ${short} RESULT_VARIABLE rc ERROR_VARIABLE err)
set(said "ovrel-locations add: ${short}, line 2: the row has 3 cells where the header names 14 columns")
string(FIND "${err}" "${said}" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "a short row was not refused (${rc}): ${err}")
endif()
file(SHA256 "${user_all}" user_after)
if(NOT user_after STREQUAL user_before)
  message(FATAL_ERROR "the refused table changed the user's copy")
endif()

foreach(f ${shared_files})
  file(SHA256 "${f}" after)
  if(NOT after STREQUAL before_${f})
    message(FATAL_ERROR "${f} was written")
  endif()
endforeach()
file(REMOVE_RECURSE ${HOME})
