# The page's program: the game with its assets packed beside it, saves on IndexedDB.
set_target_properties(posewise PROPERTIES SUFFIX ".js")
target_link_options(posewise PRIVATE --preload-file ${PROJECT_SOURCE_DIR}/assets@/assets -lidbfs.js
                    -sEXPORTED_RUNTIME_METHODS=ccall)

# The same program under node, reading and writing the real file system: the headless paths
# (autoplay, replays) run as they do natively, for comparison.
add_executable(posewise_node app/main.cpp)
target_link_libraries(posewise_node PRIVATE posewise_app)
target_link_options(posewise_node PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
posewise_warnings(posewise_node)

# The page's file system has the program at / and its packed assets at /assets.
target_compile_definitions(posewise_app PRIVATE POSEWISE_INSTALLED_ASSETS="assets")
