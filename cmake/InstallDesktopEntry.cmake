# Run by `cmake --install`: installs the desktop entry with `Path=` set to the installed
# share/pellomar, after its Exec= line. PELLOMAR_DESKTOP_ENTRY (the source's entry) and
# PELLOMAR_DATADIR (the data folder, relative to the prefix or absolute) are set before.
set(datadir "${PELLOMAR_DATADIR}")
if(NOT IS_ABSOLUTE "${datadir}")
  set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
endif()
file(READ "${PELLOMAR_DESKTOP_ENTRY}" entry)
string(REGEX REPLACE "(\nExec=[^\n]*\n)" "\\1Path=${datadir}/pellomar\n" entry "${entry}")
set(installed "$ENV{DESTDIR}${datadir}/applications/org.example.pellomar.desktop")
message(STATUS "Installing: ${installed}")
file(WRITE "${installed}" "${entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${installed}")
