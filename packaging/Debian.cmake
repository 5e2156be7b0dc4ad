# The Debian package (cpack -G DEB, see scripts/package). Its dependencies are
# what dpkg-shlibdeps finds the programs and modules linked with, plus what
# they load without linking: Qt's X11 platform plugin, a CJK font for the
# Chinese interface and, with a browser module, Chromium's helper process.
set(VIREON_PACKAGE_MAINTAINER "Vireon developers <vireon@example.org>"
  CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vireon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vireon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "skinned music player with lyrics and an online library")
set(CPACK_PACKAGE_DESCRIPTION "Vireon is a small skinned desktop music player with a Chinese user
interface. It plays local files and network streams through libmpv, keeps
one playlist, reads MP3 and WMA tags, shows LRC lyrics in step with
playback and browses an online music library. Media keys and desktop
widgets control it through MPRIS.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VIREON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wqy-microhei")
foreach(part IN LISTS runtime_parts)
  get_target_property(part_links ${part} LINK_LIBRARIES)
  if(part_links MATCHES "WebEngine")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6webenginecore6-bin")
    break()
  endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
