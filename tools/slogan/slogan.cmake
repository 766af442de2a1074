# pellomar-artwork draws the About page's slogan picture and the program icon.
# The pictures are committed; build and run the tool only to remake them:
#   make pellomar-artwork-update   (writes src/about/slogan.jpg and the hicolor icon)
add_executable(pellomar-artwork EXCLUDE_FROM_ALL
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SloganPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegWriter.cpp)
target_link_libraries(pellomar-artwork PRIVATE Qt6::Gui JPEG::JPEG)

add_custom_target(pellomar-artwork-update
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:pellomar-artwork>
          ${PROJECT_SOURCE_DIR}/src/about/slogan.jpg
          ${PROJECT_SOURCE_DIR}/share/icons/hicolor/32x32/apps/pellomar.png
  DEPENDS pellomar-artwork
  COMMENT "Drawing the slogan picture and the program icon"
  VERBATIM)
