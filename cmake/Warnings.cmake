# Warnings are errors in our own targets only; library headers come in as system includes.
function(posewise_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Werror)
  # GCC 12 at -O2 and above may report a std::string built as "literal" + temporary (or assigned a
  # literal) as overlapping copies inside the standard library, a false positive. The build prints
  # none today; where one appears, append instead: std::string("'").append(path.string()). It is
  # kept from failing the build, as a compiler's mistake.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()
