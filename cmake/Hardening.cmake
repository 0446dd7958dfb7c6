# Debian's hardening flags for an optimised desktop build, as dpkg-buildflags gives them to every
# package: fortified libc calls, the strong stack protector, format checks, a read-only relocation
# table bound at load time (relro and now). Its -g and -O2 are dropped: the build type says those.
# Sanitised, fuzzing and unoptimised builds go without (fortify needs the optimiser).
option(POSEWISE_HARDENING "Build with dpkg-buildflags' hardening flags where dpkg-buildflags exists" ON)

function(posewise_hardening_flags)
  find_program(POSEWISE_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT POSEWISE_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: the build goes without Debian's hardening flags")
    return()
  endif()
  set(strip "-g -O2")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=${strip}
              ${POSEWISE_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
    message(STATUS "Hardening ${kind}: ${flags}")
  endforeach()
endfunction()

if(POSEWISE_HARDENING AND NOT EMSCRIPTEN AND NOT POSEWISE_SANITIZE AND NOT POSEWISE_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  posewise_hardening_flags()
endif()
