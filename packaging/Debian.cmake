# The Debian package: `cpack -G DEB` in the build folder makes pikotto_<version>_amd64.deb. The
# libraries come from what the program links (dpkg-shlibdeps); the data packages it reads at run time
# are named here: the Japanese fonts its window designs ask for, a General MIDI SoundFont for the
# music, and Qt's translations for its standard dialogs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pikotto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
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
include(CPack)
