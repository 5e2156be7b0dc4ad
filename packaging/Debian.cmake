# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages (cpack -G DEB, see scripts/package): vireon, the player,
# and vireon-browser, the library window's web browser module, which vireon
# recommends: Qt WebEngine is ten times the rest of the player, and only the
# library window uses it. Their dependencies are what dpkg-shlibdeps finds the
# programs and modules linked with, plus what they load without linking: Qt's
# X11 platform plugin, a CJK font for the Chinese interface and, with the
# browser module, Chromium's helper process.
set(VIREON_PACKAGE_MAINTAINER "Vireon developers <vireon@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vireon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vireon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIREON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The browser module links our own private libraries, which the vireon
# package holds: dpkg-shlibdeps finds them in the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL vireon)
set(CPACK_DEBIAN_VIREON_PACKAGE_NAME vireon)
set(CPACK_DEBIAN_VIREON_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei")
set(CPACK_DEBIAN_VIREON_DESCRIPTION "skinned music player with lyrics and an online library
Vireon is a small skinned desktop music player with a Chinese user
interface, in English under other locales. It plays local files and
network streams, keeps one playlist, reads their tags, shows LRC
lyrics in step with playback and browses an online music library or
an internet-radio directory (with vireon-browser). Media keys and
desktop widgets control it through MPRIS.")
if(browser_parts)
  list(APPEND CPACK_COMPONENTS_ALL browser)
  # Qt's own dialogs (the file dialog) speak the interface's language with
  # Qt's translations.
  set(CPACK_DEBIAN_VIREON_PACKAGE_RECOMMENDS "vireon-browser, qt6-translations-l10n")
  set(CPACK_DEBIAN_BROWSER_PACKAGE_NAME vireon-browser)
  set(CPACK_DEBIAN_BROWSER_PACKAGE_DEPENDS "vireon (= ${PROJECT_VERSION}), libqt6webenginecore6-bin")
  set(CPACK_DEBIAN_BROWSER_DESCRIPTION "web browser module for Vireon's online library window
Vireon's library window shows the pages of an online music library
through Qt WebEngine. This package holds that module; without it the
player plays as before and the library window names this package.")
endif()
include(CPack)
