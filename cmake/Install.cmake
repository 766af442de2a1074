# What `cmake --install` puts in place: the two programs, the About text, the licence and the
# desktop integration (menu entry, software-centre data, icons).
install(TARGETS pellomar pellomar-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program reads readme.txt from here when the folder it is started in has none.
install(FILES ${PROJECT_SOURCE_DIR}/readme.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/pellomar)

# The menu starts the program in the installed share/pellomar, so the About text read from
# the working folder is the shipped readme.txt, not a file lying in the home folder. The
# folder is known only when installing (`cmake --install --prefix` may change it), so the
# entry's Path= line is written then.
install(CODE "set(PELLOMAR_DESKTOP_ENTRY \"${PROJECT_SOURCE_DIR}/share/applications/org.example.pellomar.desktop\")
set(PELLOMAR_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake)
install(FILES ${PROJECT_SOURCE_DIR}/share/metainfo/org.example.pellomar.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sizes tools/slogan draws; each is drawn at its size, so the desktop never scales one.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/share/icons/hicolor/${size}x${size}/apps/pellomar.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian's place for the licence: the copyright file names it, LICENSE is its full text.
install(FILES ${PROJECT_SOURCE_DIR}/share/doc/copyright ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/pellomar)
