# Shared by the packaging checks: a temporary folder of the test's own, skipping when a tool is
# missing, and failing with one message after the folder is gone.

function(dist_skip_without tool variable)
  find_program(${variable} ${tool})
  set(${variable} "${${variable}}" PARENT_SCOPE)
  if(NOT ${variable})
    message("[SKIPPED] ${tool} is not installed (scripts/setup.sh installs it)")
    set(DIST_SKIPPED TRUE PARENT_SCOPE)
  endif()
endfunction()

function(dist_make_folder variable)
  execute_process(COMMAND mktemp -d -t posewise-dist-XXXXXXXX OUTPUT_VARIABLE folder
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "dist: [mktemp] no temporary folder could be made")
  endif()
  set(DIST_FOLDER "${folder}" PARENT_SCOPE)
  set(${variable} "${folder}" PARENT_SCOPE)
endfunction()

function(dist_fail what)
  if(DIST_FOLDER)
    file(REMOVE_RECURSE "${DIST_FOLDER}")
  endif()
  message(FATAL_ERROR "${what}")
endfunction()

function(dist_done)
  file(REMOVE_RECURSE "${DIST_FOLDER}")
endfunction()

# Plays the first level with the autoplay, headless; fails unless the program finishes it.
function(dist_expect_one_level program data)
  execute_process(COMMAND "${program}" --headless --autoplay --levels 1 --data-dir "${data}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT out MATCHES "^level 1: [0-9.]+% in [0-9]+ frames\n$")
    string(LENGTH "${err}" length)
    if(length GREATER 600)
      math(EXPR start "${length} - 600")
      string(SUBSTRING "${err}" ${start} 600 err)
    endif()
    dist_fail("dist: [${program}] the autoplay's first level did not succeed (exit ${code}): ${out}${err}")
  endif()
endfunction()

# Packs the built tree (BUILD_DIR, CPACK) with `cpack -G DEB` into `top`/out and sets `variable` to
# the one package made; fails the test otherwise.
function(dist_pack_deb top variable)
  execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${top}/out"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(GLOB debs "${top}/out/*.deb")
  list(LENGTH debs count)
  if(NOT code EQUAL 0 OR NOT count EQUAL 1)
    dist_fail("dist: [cpack -G DEB] made ${count} packages (exit ${code}): ${out}${err}")
  endif()
  set(${variable} "${debs}" PARENT_SCOPE)
endfunction()
