# The browser's crypto backend is a script bundled from npm packages (web/package.json, locked by
# web/package-lock.json): `npm ci` fills web/node_modules when it is missing or older than the lock
# file, esbuild makes one script of web/src/crypto.js, and every web program runs it first
# through posewise_ports. It goes in with --extern-pre-js, outside what emscripten's optimizer
# rewrites: that optimizer (3.1.6) mangles the bundle's destructuring and refuses its newer syntax.

find_program(POSEWISE_NODE node)
find_program(POSEWISE_NPM npm)
if(NOT POSEWISE_NODE OR NOT POSEWISE_NPM)
  message(FATAL_ERROR "web build: node and npm are needed to bundle web/src/crypto.js (run scripts/setup.sh)")
endif()

set(POSEWISE_WEB_DIR ${PROJECT_SOURCE_DIR}/web)
set(POSEWISE_CRYPTO_SCRIPT ${CMAKE_BINARY_DIR}/posewise-crypto.js)
# npm ci touches this file last, so it is newer than the lock file once the packages are in.
set(POSEWISE_WEB_PACKAGES_STAMP ${POSEWISE_WEB_DIR}/node_modules/.package-lock.json)

add_custom_command(
  OUTPUT ${POSEWISE_WEB_PACKAGES_STAMP}
  COMMAND ${POSEWISE_NPM} ci --no-audit --no-fund --loglevel=error
  COMMAND ${CMAKE_COMMAND} -E touch ${POSEWISE_WEB_PACKAGES_STAMP}
  DEPENDS ${POSEWISE_WEB_DIR}/package-lock.json ${POSEWISE_WEB_DIR}/package.json
  WORKING_DIRECTORY ${POSEWISE_WEB_DIR}
  COMMENT "Installing the web build's npm packages (npm ci)"
  VERBATIM)

add_custom_command(
  OUTPUT ${POSEWISE_CRYPTO_SCRIPT}
  COMMAND ${POSEWISE_WEB_DIR}/node_modules/.bin/esbuild ${POSEWISE_WEB_DIR}/src/crypto.js
          --bundle --format=iife --target=es2020 --log-level=warning --outfile=${POSEWISE_CRYPTO_SCRIPT}
  DEPENDS ${POSEWISE_WEB_DIR}/src/crypto.js ${POSEWISE_WEB_PACKAGES_STAMP}
  WORKING_DIRECTORY ${POSEWISE_WEB_DIR}
  COMMENT "Bundling the crypto script (esbuild)"
  VERBATIM)
add_custom_target(posewise_crypto_script DEPENDS ${POSEWISE_CRYPTO_SCRIPT})

# Whatever links posewise_ports runs the script first; applied once the top folder has made it.
function(posewise_web_crypto_backend target)
  add_dependencies(${target} posewise_crypto_script)
  target_link_options(${target} INTERFACE "SHELL:--extern-pre-js ${POSEWISE_CRYPTO_SCRIPT}")
  set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_DEPENDS ${POSEWISE_CRYPTO_SCRIPT})
endfunction()
cmake_language(DEFER CALL posewise_web_crypto_backend posewise_ports)
