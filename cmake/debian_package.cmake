# The Debian package: `cpack -G DEB` in the build folder makes doodlux_VERSION_ARCH.deb of what
# `cmake --install` installs, under /usr, with its run-time dependencies found by dpkg-shlibdeps
# and no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doodlux)
set(CPACK_PACKAGE_VENDOR "The DOODLUX developers")
set(CPACK_PACKAGE_CONTACT "${DOODLUX_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing program for the keyboard and the mouse")
# Debian's tools show these lines as they stand: they keep within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "DOODLUX draws on a 640x350 screen of sixteen colours with a pen steered by
the arrow and keypad keys or the mouse: lines, dots, circles, squares and flood
fill, with a sound for every action. Drawings are kept as lists of steps in
~/Doodlux and replay visibly when loaded, and can be exported as PNG pictures,
GIF animations of their replay, or sound files. A headless mode runs scripts of
keys and mouse actions and writes the screen as a picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${DOODLUX_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DOODLUX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack only warns when dpkg-shlibdeps is missing and writes a package that depends on nothing,
# which installs and then cannot start: stop instead (read by cpack, not at configure).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/debian_package_tools.cmake)
include(CPack)
