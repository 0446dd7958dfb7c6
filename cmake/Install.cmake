# The installed game: the program in games/, its assets in share/posewise/, a manual page, a
# desktop entry, icons and AppStream metadata; `cpack -G DEB` packs the same tree. The program
# finds its assets from its own folder, so an installed tree may be moved as a whole.

# Debian keeps games in /usr/games; a BINDIR given on the command line still wins.
set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the program is installed")
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME game)

set(POSEWISE_APP_ID org.posewise.Posewise CACHE STRING "The desktop and AppStream id of the game")
set(POSEWISE_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/posewise)
file(RELATIVE_PATH POSEWISE_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/posewise)
target_compile_definitions(posewise_app PRIVATE POSEWISE_INSTALLED_ASSETS="${POSEWISE_INSTALLED_ASSETS}")

# From the build folder the program finds the source tree's assets through this link beside it.
file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/assets ${CMAKE_CURRENT_BINARY_DIR}/assets SYMBOLIC)

# The manual page is written from the table of options that --help and the parser read too.
add_executable(posewise_make_manpage tools/make_manpage.cpp)
target_link_libraries(posewise_make_manpage PRIVATE posewise_app)
posewise_warnings(posewise_make_manpage)
set(POSEWISE_DIST_DIR ${CMAKE_CURRENT_BINARY_DIR}/dist)
set(POSEWISE_MANPAGE ${POSEWISE_DIST_DIR}/posewise.6)
find_program(POSEWISE_GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${POSEWISE_MANPAGE} ${POSEWISE_MANPAGE}.gz
  COMMAND posewise_make_manpage ${POSEWISE_MANPAGE}
  COMMAND ${POSEWISE_GZIP} -9nkf ${POSEWISE_MANPAGE}
  DEPENDS posewise_make_manpage
  COMMENT "Writing the manual page posewise.6 from the table of options")
add_custom_target(posewise_manpage ALL DEPENDS ${POSEWISE_MANPAGE}.gz)

set(POSEWISE_DESKTOP_FILE ${POSEWISE_DIST_DIR}/${POSEWISE_APP_ID}.desktop)
set(POSEWISE_METAINFO_FILE ${POSEWISE_DIST_DIR}/${POSEWISE_APP_ID}.metainfo.xml)
configure_file(dist/posewise.desktop.in ${POSEWISE_DESKTOP_FILE} COPYONLY)
configure_file(dist/posewise.metainfo.xml.in ${POSEWISE_METAINFO_FILE} @ONLY)

install(TARGETS posewise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${POSEWISE_INSTALL_ASSETSDIR})
install(FILES ${POSEWISE_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${POSEWISE_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${POSEWISE_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES dist/icons/posewise-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME posewise.png)
endforeach()
install(FILES docs/REPLAY.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's documents of a package: the licence in the machine-readable form, and the changelog of a
# native package (made from NEWS, which must name this version).
set(POSEWISE_PACKAGE_MAINTAINER "Posewise maintainers <maintainers@posewise.invalid>"
    CACHE STRING "The Maintainer field of the .deb")
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(POSEWISE_CHANGELOG ${POSEWISE_DIST_DIR}/changelog)
add_custom_command(OUTPUT ${POSEWISE_CHANGELOG}.gz
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_changelog.py ${CMAKE_CURRENT_SOURCE_DIR}/NEWS
          ${PROJECT_VERSION} ${POSEWISE_PACKAGE_MAINTAINER} ${POSEWISE_CHANGELOG}
  COMMAND ${POSEWISE_GZIP} -9nf ${POSEWISE_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/NEWS ${CMAKE_CURRENT_SOURCE_DIR}/tools/make_changelog.py
  COMMENT "Writing the package's changelog from NEWS"
  VERBATIM)
add_custom_target(posewise_changelog ALL DEPENDS ${POSEWISE_CHANGELOG}.gz)
install(FILES ${POSEWISE_CHANGELOG}.gz dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: dependencies come from the program's shared libraries (dpkg-shlibdeps), plus the font
# every text is drawn in and, recommended, the sound library the program opens when it runs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME posewise)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "posing puzzle in 3D")
set(CPACK_PACKAGE_DESCRIPTION "A character stands on the stage with round handles on its hands,
feet, head and hips. Drag a handle and the limb bends to follow it; a bar
shows how close the pose is to the target pose shown in blue, and from 80 %
the level may be finished. Fifteen levels go from two limbs to six.")
# libcurl is opened by the program itself when it first asks the web, so the shared-library scan
# no longer sees it: named here, it comes with the game as before.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libopenal1)
set(CPACK_PACKAGE_CONTACT "${POSEWISE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The packed program loses the compiler's notes as well as its symbols, as Debian's own strip does.
find_program(POSEWISE_OBJCOPY objcopy REQUIRED)
configure_file(cmake/PackageStrip.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/PackageStrip.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/PackageStrip.cmake)
include(CPack)
