# The browser build (emscripten, WebAssembly + WebGL 2). Emscripten's sysroot holds none of the
# Debian packages the desktop build finds, so the header-only ones are offered from the host's
# /usr/include through a folder of links that holds only them (the host's C library stays out), and
# the packaged glTF loader is compiled from its header here. OpenSSL, curl and the OpenAL loader
# are desktop-only: the browser has its own backends (app/web).

set(POSEWISE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${POSEWISE_HOST_HEADERS})
foreach(entry glm nlohmann stb tiny_gltf.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "web build: /usr/include/${entry} is missing (run scripts/setup.sh)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${POSEWISE_HOST_HEADERS}/${entry} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${POSEWISE_HOST_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${POSEWISE_HOST_HEADERS})
add_library(Threads::Threads INTERFACE IMPORTED)

# Meshes carry no pictures, so the loader is built without its image reader and writer; every file
# that includes the header must agree on that, hence the public definitions.
file(WRITE ${CMAKE_BINARY_DIR}/TinyGltfLoader.cpp
  "// The packaged loader's implementation, for a platform that has no build of its library.\n"
  "#define TINYGLTF_IMPLEMENTATION\n#include <tiny_gltf.h>\n")
add_library(posewise_tinygltf STATIC ${CMAKE_BINARY_DIR}/TinyGltfLoader.cpp)
target_include_directories(posewise_tinygltf SYSTEM PUBLIC ${POSEWISE_HOST_HEADERS})
target_compile_definitions(posewise_tinygltf PUBLIC TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE)
add_library(TinyGLTF::TinyGLTF ALIAS posewise_tinygltf)

# C++ exceptions are caught in the game: wasm's own exception handling, not the JavaScript emulation.
add_compile_options(-fwasm-exceptions)
# clang 14 takes C++20 coroutines from libc++ 14's <experimental/coroutine> and warns that it will stop.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# Test programs run under node; emscripten's own emulator line passes a flag node 20 refuses, and
# node's fetch would make emscripten's loader fetch the .wasm instead of reading it.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)

# The test sources that need what the browser lacks: a TLS server and certificates (OpenSSL), OpenAL
# Soft's loopback device, the program run as a child process, a program file to find assets beside,
# the desktop's own haptics (app/desktop is not in the page).
function(posewise_web_test_sources out)
  set(kept ${${out}})
  list(FILTER kept EXCLUDE REGEX
       ".*/tests/app/(desktop/.*|platform/(TestTlsServer|TestCertificates|ConnectivityProbeTest)|audio/(AudioOut|OpenAlAudioBackend)Test|ProgramMainTest|DataFolderClaimTest|AssetFolderTest)\\.cpp$")
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/WebCrypto.cmake)
