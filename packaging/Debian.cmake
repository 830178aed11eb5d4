# The Debian package: `cpack -G DEB` in the build folder makes pikotto_<version>-<release>_amd64.deb;
# scripts/package.sh builds it as Debian builds a package (PIKOTTO_DEBIAN_LAYOUT, hardening flags). The
# libraries come from what the program links (dpkg-shlibdeps); the data packages it reads at run time
# are named here: the Japanese fonts its window designs ask for, a General MIDI SoundFont for the
# music, and Qt's translations for its standard dialogs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pikotto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "eight card games for one player, in Japanese")
set(CPACK_PACKAGE_DESCRIPTION "A launcher with six solitaires (Pyramid, Gap, Couple, Puzzle card,
Four-leaf clover, Klondike) and Gin Rummy and Cribbage against five computer
characters, each game with its own music and a finale when it is won.
All texts are Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tamaq <pikotto@tamaq.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, fonts-ipafont-mincho, timgm6mb-soundfont | sf2-soundfont-gm, qt6-translations-l10n")
# Without Qt's Wayland plugin the program still runs on a Wayland desktop, through its X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/pikotto)
if(PIKOTTO_DEBIAN_LAYOUT)
  # The package's version stands at the top of its changelog, as Debian's tools read it.
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog top LIMIT_COUNT 1)
  set(deb_version ${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
  if(NOT top MATCHES "^pikotto \\(${deb_version}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with '${top}', not with version ${deb_version}")
  endif()

  # Compressed without a time stamp, so the package's bytes repeat.
  set(changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
  add_custom_command(OUTPUT ${changelog}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" gzip ${CMAKE_CURRENT_LIST_DIR}/changelog ${changelog}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    COMMENT "Compressing the Debian changelog"
    VERBATIM)
  add_custom_target(pk_debian_changelog ALL DEPENDS ${changelog})

  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${changelog} DESTINATION ${doc_dir})
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME pikotto)
else()
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${doc_dir})
endif()
