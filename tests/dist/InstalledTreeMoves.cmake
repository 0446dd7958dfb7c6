# Installs into a staging folder, moves the whole tree elsewhere and plays a level from there; a
# copy of the program alone must say where it looked for its assets and fail.
# -DBUILD_DIR= -DBINDIR= (relative, e.g. games) -DDATADIR= (relative, e.g. share)
include(${CMAKE_CURRENT_LIST_DIR}/DistTestFolder.cmake)
dist_make_folder(top)

# A component install keeps its own manifest, so a .deb being packed at the same time does not race it.
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${top}/stage" --component game
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  dist_fail("dist: [cmake --install] failed (exit ${code}): ${err}")
endif()
file(RENAME "${top}/stage" "${top}/moved")
foreach(installed "${BINDIR}/posewise" "${DATADIR}/posewise/scenes/Game.json" "${DATADIR}/man/man6/posewise.6.gz")
  if(NOT EXISTS "${top}/moved/${installed}")
    dist_fail("dist: [${installed}] is not in the installed tree")
  endif()
endforeach()
dist_expect_one_level("${top}/moved/${BINDIR}/posewise" "${top}/data")

file(MAKE_DIRECTORY "${top}/alone")
file(COPY "${top}/moved/${BINDIR}/posewise" DESTINATION "${top}/alone")
execute_process(COMMAND "${top}/alone/posewise" --headless --data-dir "${top}/data-alone"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  dist_fail("dist: [${top}/alone/posewise] ran without its assets")
endif()
string(FIND "${err}" "'${top}/alone/assets'" named)
string(FIND "${err}" "\n" newline)
string(LENGTH "${err}" length)
math(EXPR last "${length} - 1")
if(NOT err MATCHES "^posewise: no game assets found; looked in " OR named EQUAL -1 OR NOT newline EQUAL last)
  dist_fail("dist: [${top}/alone/posewise] did not say in one line where it looked: ${err}")
endif()
if(EXISTS "${top}/data-alone")
  dist_fail("dist: [${top}/alone/posewise] touched the data folder without assets")
endif()
dist_done()
