# The Debian package: `cmake --build build --target package` (or `cpack` in build/) makes
# vemo_VERSION-REVISION_ARCH.deb, installed under /usr. Depends comes from the shared libraries the
# programs link (dpkg-shlibdeps), with what they need at run time besides.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vemo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VEMO_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT "Vemo developers <developers@vemo.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vemo.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "structural-engineering calculation toolbox")
set(CPACK_PACKAGE_DESCRIPTION "Six calculation tools for structural engineers, with pages in Chinese:
interpolation, equations, unit conversion, seismic fortification intensity of
Chinese towns, seismic grade of buildings and member-section properties.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${VEMO_INSTALL_LIBDIR})
# The Song-style font of the pages, the Chinese texts of Qt's own dialogs, and SQLite, which the
# host loads when a tool first uses the store (so no library names it; 3.31 opens without links).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, qt6-translations-l10n, libsqlite3-0 (>= 3.31)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
