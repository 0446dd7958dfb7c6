# Runs a checking tool on a shipped file: it must succeed and, with QUIET, print nothing.
# -DTOOL=name [-DARGUMENTS=a,b] -DFILE= [-DAFTER=c,d] [-DQUIET=ON]
include(${CMAKE_CURRENT_LIST_DIR}/DistTestFolder.cmake)
dist_skip_without(${TOOL} TOOL_PATH)
if(DIST_SKIPPED)
  return()
endif()
string(REPLACE "," ";" ARGUMENTS "${ARGUMENTS}")
string(REPLACE "," ";" AFTER "${AFTER}")
execute_process(COMMAND "${TOOL_PATH}" ${ARGUMENTS} "${FILE}" ${AFTER} RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR (QUIET AND NOT "${out}${err}" STREQUAL ""))
  message(FATAL_ERROR "dist: [${FILE}] ${TOOL} does not accept it (exit ${code}):\n${out}${err}")
endif()
message("${out}${err}")
