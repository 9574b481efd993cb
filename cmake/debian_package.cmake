# The Debian package: `cpack -G DEB` in the build folder makes doodlux_VERSION_ARCH.deb of what
# `cmake --install` installs, under /usr, with its run-time dependencies found by dpkg-shlibdeps
# and no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doodlux)
set(CPACK_PACKAGE_VENDOR "The DOODLUX developers")
set(CPACK_PACKAGE_CONTACT "The DOODLUX developers <doodlux@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drawing program for the keyboard and the mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "DOODLUX draws on a 640x350 screen of sixteen colours with a pen steered by the arrow and
keypad keys or the mouse: lines, dots, circles, squares and flood fill, with a sound for every
action. Drawings are kept as lists of steps in ~/Doodlux and replay visibly when loaded, and
can be exported as PNG pictures, GIF animations of their replay, or sound files. A headless
mode runs scripts of keys and mouse actions and writes the screen as a picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DOODLUX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
