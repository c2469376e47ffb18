# Installation and the Debian package.
#
#   cmake --install build --prefix /usr/local     trelvane and veldra in bin/, the shipped tree
#                                                 (SYSTEM, MAPS, MAPLISTS, README) in share/trelvane,
#                                                 menu entries and icons in share/applications and
#                                                 share/icons
#   (cd build && cpack -G DEB)                    the same as a .deb, its dependencies declared
#
# A program started from the menu makes the operator's own installation directory from
# share/trelvane (platform/InstallHome.h); the tree itself is never written.
include(GNUInstallDirs)

target_compile_definitions(platform PRIVATE
  TRELVANE_INSTALL_DATADIR="${CMAKE_INSTALL_FULL_DATADIR}/trelvane")

install(TARGETS trelvane veldra RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The demo's own files (a replayed log, a busy backup) stay out of an operator's installation.
install(DIRECTORY share/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trelvane
  PATTERN demo EXCLUDE PATTERN .gitattributes EXCLUDE)
install(FILES packaging/trelvane.desktop packaging/veldra.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/trelvane.svg packaging/veldra.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME trelvane)
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_CONTACT "Trelvane maintainers <trelvane@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "APRS station with vector maps, and its map editor")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link, found by dpkg-shlibdeps; the console fonts they draw text with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-setup-linux")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "direwolf, gpsd")
set(CPACK_STRIP_FILES ON)
include(CPack)
