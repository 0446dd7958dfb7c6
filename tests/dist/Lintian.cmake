# Packs the built tree with `cpack -G DEB` and has lintian check the package as Debian would: no
# error and no warning.
# -DBUILD_DIR= -DCPACK=
include(${CMAKE_CURRENT_LIST_DIR}/DistTestFolder.cmake)
dist_skip_without(lintian LINTIAN)
if(DIST_SKIPPED)
  return()
endif()
dist_make_folder(top)

dist_pack_deb("${top}" debs)

# Tags go to stdout, one a line ("E: posewise: tag ..."); lintian's own remarks (such as running as
# root) go to stderr and are not findings.
execute_process(COMMAND "${LINTIAN}" --no-cfg --fail-on error,warning "${debs}"
                RESULT_VARIABLE code OUTPUT_VARIABLE tags ERROR_VARIABLE remarks)
if(NOT code EQUAL 0 OR tags MATCHES "(^|\n)[EW]: ")
  dist_fail("dist: [lintian] finds fault with the package (exit ${code}):\n${tags}${remarks}")
endif()
message("${tags}")
dist_done()
