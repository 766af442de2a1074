# The window frame, start-up and the program entry.
add_library(pellomar_app STATIC
  CommandLine.cpp
  LastChanceReport.cpp
  PellomarApplication.cpp
  ReadmeText.cpp
  RunProgram.cpp
  Tstumagfrm.cpp
  Tstumagfrm.ui
  WindowPlacement.cpp
)
target_include_directories(pellomar_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(pellomar_app PUBLIC pellomar_ui pellomar_pages pellomar_about pellomar_data
                                          Qt6::Widgets)

add_executable(pellomar main.cpp)
target_link_libraries(pellomar PRIVATE pellomar_app)
install(TARGETS pellomar)
