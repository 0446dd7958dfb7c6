# The page: index.html, the manifest, the icons and the service worker beside the program, whose
# assets are packed into posewise.data and whose saves live on IndexedDB. build/web/page/ is what a
# web server serves.
set(POSEWISE_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(POSEWISE_PAGE_SCRIPTS ${PROJECT_SOURCE_DIR}/web/src/saves.js ${PROJECT_SOURCE_DIR}/web/src/audio.js)
set_target_properties(posewise PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${POSEWISE_PAGE_DIR})
# The page has no system fonts: the one the desktop falls back on travels with the assets, at its own
# path, cut to the Latin letters and punctuation the game writes (40 KB instead of 740 KB: every
# first visit downloads it).
set(POSEWISE_SYSTEM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(POSEWISE_PAGE_FONT ${CMAKE_BINARY_DIR}/DejaVuSans-latin.ttf)
find_program(POSEWISE_FONT_SUBSET pyftsubset REQUIRED)
add_custom_command(
  OUTPUT ${POSEWISE_PAGE_FONT}
  COMMAND ${POSEWISE_FONT_SUBSET} ${POSEWISE_SYSTEM_FONT} --output-file=${POSEWISE_PAGE_FONT}
          --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201D,U+2022,U+2026
  DEPENDS ${POSEWISE_SYSTEM_FONT}
  COMMENT "Cutting the page's font to the letters the game writes (pyftsubset)"
  VERBATIM)
add_custom_target(posewise_page_font DEPENDS ${POSEWISE_PAGE_FONT})
add_dependencies(posewise posewise_page_font)
set_property(TARGET posewise APPEND PROPERTY LINK_DEPENDS ${POSEWISE_PAGE_FONT})
# Long sound files (the music) stay out of the packed assets: the page fetches them once the player
# has touched it, when sound can play (app/web/SlicedDecodeBackend), so the first screen waits for
# none of their bytes. The threshold is the backend's SLICED_FROM.
file(GLOB POSEWISE_SOUND_FILES ${PROJECT_SOURCE_DIR}/assets/sounds/*.ogg)
foreach(sound ${POSEWISE_SOUND_FILES})
  file(SIZE ${sound} bytes)
  if(bytes GREATER_EQUAL 65536)
    get_filename_component(name ${sound} NAME)
    target_link_options(posewise PRIVATE "SHELL:--exclude-file */assets/sounds/${name}")
    configure_file(${sound} ${POSEWISE_PAGE_DIR}/assets/sounds/${name} COPYONLY)
  endif()
endforeach()
target_link_options(posewise PRIVATE "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
                    "SHELL:--preload-file ${POSEWISE_PAGE_FONT}@${POSEWISE_SYSTEM_FONT}" -lidbfs.js)
foreach(script ${POSEWISE_PAGE_SCRIPTS})
  target_link_options(posewise PRIVATE "SHELL:--pre-js ${script}")
endforeach()
set_property(TARGET posewise APPEND PROPERTY LINK_DEPENDS ${POSEWISE_PAGE_SCRIPTS})

configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${POSEWISE_PAGE_DIR}/manifest.webmanifest COPYONLY)
foreach(size 192 512)
  configure_file(${PROJECT_SOURCE_DIR}/dist/icons/posewise-${size}.png ${POSEWISE_PAGE_DIR}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/dist/icons/posewise-maskable-512.png ${POSEWISE_PAGE_DIR}/icon-maskable-512.png COPYONLY)
# What the page carries and under which licence, with the font's own copyright file from its package.
configure_file(${PROJECT_SOURCE_DIR}/web/NOTICE.txt ${POSEWISE_PAGE_DIR}/NOTICE.txt COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${POSEWISE_PAGE_DIR}/LICENSE.txt COPYONLY)
configure_file(/usr/share/doc/fonts-dejavu-core/copyright ${POSEWISE_PAGE_DIR}/fonts-dejavu-core.copyright COPYONLY)
# index.html and the service worker name the build they belong to (web/stamp.mjs), so that a page
# runs the script, the program and the assets of one build.
set_property(TARGET posewise APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html
             ${PROJECT_SOURCE_DIR}/web/sw.js.in ${PROJECT_SOURCE_DIR}/web/stamp.mjs)
add_custom_command(TARGET posewise POST_BUILD
  COMMAND ${POSEWISE_NODE} ${PROJECT_SOURCE_DIR}/web/stamp.mjs ${POSEWISE_PAGE_DIR} ${PROJECT_SOURCE_DIR}/web
  # What a server sends: brotli and gzip copies of the page's files, made once here.
  COMMAND ${POSEWISE_NODE} ${PROJECT_SOURCE_DIR}/web/compress.mjs ${POSEWISE_PAGE_DIR}
  VERBATIM)

# The page's file system has the program at / and its packed assets at /assets.
target_compile_definitions(posewise_app PRIVATE POSEWISE_INSTALLED_ASSETS="assets")

# The same program under node, reading and writing the real file system: the headless paths
# (autoplay, replays) run as they do natively, for comparison. Linked like the test programs (-O1,
# no whole-program wasm pass): it is a tool, not what the page ships.
add_executable(posewise_node app/main.cpp)
target_link_libraries(posewise_node PRIVATE posewise_app)
target_link_options(posewise_node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1 -O1)
posewise_warnings(posewise_node)
