# Most of a compile is the same standard, maths and test headers read again for every file: the
# libraries and the test programs compile their files eight to one compile, which takes about half
# the time. The debug preset compiles them one by one, so that a missing include or a name borrowed
# from a neighbouring file still fails somewhere.
option(POSEWISE_BATCHES "Compile the libraries' and test programs' files eight to one compile" ON)

function(posewise_batches target)
  if(NOT POSEWISE_BATCHES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # In a batch every file is an included one, so GCC takes a class that a .cpp defines around a type
  # of its own anonymous namespace for a header's class, which could break the one-definition rule;
  # each such class is still defined in one file only.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
