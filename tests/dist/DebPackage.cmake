# Packs the built tree with `cpack -G DEB`, checks the package's fields and files with dpkg-deb,
# and plays a level from the unpacked package.
# -DBUILD_DIR= -DCPACK= -DSOURCE_DIR= -DVERSION= -DAPP_ID=
include(${CMAKE_CURRENT_LIST_DIR}/DistTestFolder.cmake)
dist_skip_without(dpkg-deb DPKG_DEB)
dist_skip_without(dpkg-shlibdeps DPKG_SHLIBDEPS)
if(DIST_SKIPPED)
  return()
endif()
dist_make_folder(top)

dist_pack_deb("${top}" debs)

execute_process(COMMAND "${DPKG_DEB}" --info "${debs}" OUTPUT_VARIABLE info RESULT_VARIABLE code)
foreach(field "Package: posewise" "Section: games" "Version: ${VERSION}" "Depends: [^\n]*libc6"
        "Depends: [^\n]*libglfw3" "Depends: [^\n]*fonts-dejavu-core" "Depends: [^\n]*libcurl4" "Recommends: libopenal1\n"
        "Architecture: [a-z0-9]+")
  if(NOT code EQUAL 0 OR NOT info MATCHES "\n ${field}")
    dist_fail("dist: [dpkg-deb --info] has no '${field}':\n${info}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE contents RESULT_VARIABLE code)
if(NOT code EQUAL 0 OR NOT contents MATCHES "\n-rwxr-xr-x [^\n]* \\./usr/games/posewise\n")
  dist_fail("dist: [dpkg-deb --contents] has no program ./usr/games/posewise:\n${contents}")
endif()
set(expected
  usr/share/applications/${APP_ID}.desktop
  usr/share/metainfo/${APP_ID}.metainfo.xml
  usr/share/man/man6/posewise.6.gz
  usr/share/doc/posewise/copyright
  usr/share/doc/posewise/changelog.gz)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/posewise.png)
endforeach()
file(GLOB_RECURSE assets RELATIVE "${SOURCE_DIR}/assets" "${SOURCE_DIR}/assets/*")
foreach(asset ${assets})
  list(APPEND expected usr/share/posewise/${asset})
endforeach()
foreach(path ${expected})
  string(FIND "${contents}" " ./${path}\n" found)
  if(found EQUAL -1)
    dist_fail("dist: [dpkg-deb --contents] has no ./${path}")
  endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" -x "${debs}" "${top}/root" RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  dist_fail("dist: [dpkg-deb -x] could not unpack ${debs}")
endif()
dist_expect_one_level("${top}/root/usr/games/posewise" "${top}/data")
dist_done()
