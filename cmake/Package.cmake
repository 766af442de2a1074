# The Debian package, made by `cpack -G DEB` in a build folder (scripts/package does it all):
# pellomar_<version>_amd64.deb with the files of Install.cmake under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellomar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Pellomar developers <pm@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://pellomar.example.org/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep a child's school records")
# Lines as `apt show` prints them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Pellomar is a small desktop program with which a parent keeps a child's"
       "school records in a local SQLite database: per school term the year,"
       "school, class, grade, tuition, timetable, term plan, term summary and"
       "holiday plan; the child's teachers; and the child's classmates."
       "The interface is in Chinese.")
set(CPACK_STRIP_FILES ON)
# The package installs under /usr through DESTDIR, so the desktop entry's Path= names
# /usr/share/pellomar and not the folder the package is put together in.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link are found by dpkg-shlibdeps. Not linked but needed: Qt's
# platform plugins to open a window, and fonts for the Chinese faces the interface asks for
# (a Song face, and a Kai face for the banner; Noto CJK stands in for either), and Qt's own
# Chinese catalogue for its standard buttons and context menus.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-arphic-uming | fonts-noto-cjk, fonts-arphic-ukai | fonts-noto-cjk, qt6-translations-l10n")
# The sqlite3 shell makes a backup while Pellomar runs (see README.zh_CN.md).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS sqlite3)

include(CPack)
