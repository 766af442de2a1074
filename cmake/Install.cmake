# What `cmake --install` puts in place: the two programs, the About text, the licence and the
# desktop integration (menu entry, software-centre data, icons).
install(TARGETS pellomar pellomar-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The program reads readme.txt from here when the folder it is started in has none.
install(FILES ${PROJECT_SOURCE_DIR}/readme.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/pellomar)

install(FILES ${PROJECT_SOURCE_DIR}/share/applications/org.example.pellomar.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
