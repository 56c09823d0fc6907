# `cpack -G DEB` in the build folder: corvane-interface_<version>_<arch>.deb holding what
# `cmake --install` installs, under /usr. Its dependencies are read from the programs by
# dpkg-shlibdeps rather than listed here.
set(CPACK_PACKAGE_NAME corvane-interface)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvane Interface developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "front end for the Ostrel instrument board")
# The summary above is the synopsis line; this is the long description under it.
set(CPACK_PACKAGE_DESCRIPTION "Corvane Interface is the desktop program for the Ostrel instrument board: a
two-channel function generator, a six-channel oscilloscope with measurements,
cursors and CSV recording, a bench for the board's serial packets, and a
Fourier-series workbench of harmonic phasors.
.
The board simulator ostrel-sim comes with it, so everything can be tried,
taught and shown without hardware.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "The Corvane Interface developers <corvane-interface@corvane.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
include(CPack)
