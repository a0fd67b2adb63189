# The window: start-up, the main window, the completion notice, the About
# box and the settings dialog, and the resource tables they are built from. Needs the
# user-interface layer (Qt 6) and the settings store.
if(NOT TARGET wl_platform_ui OR NOT TARGET wl_shell)
  message(STATUS "The window (wordloom) is not built: it needs Qt 6 Widgets and the settings store")
  return()
endif()

wl_embed_file(${CMAKE_CURRENT_LIST_DIR}/icons/wordloom.png kProgramIconPng
              ${CMAKE_CURRENT_BINARY_DIR}/program_icon_png.cpp)

# Everything but main(), so that the tests drive the same window.
add_library(wl_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/done_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/program_icon_png.cpp)
target_include_directories(wl_window PUBLIC ${WORDLOOM_ROOT})
target_link_libraries(wl_window PUBLIC wl_platform_ui wl_shell wl_compiler)

add_executable(wordloom ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(wordloom PRIVATE wl_window)
install(TARGETS wordloom RUNTIME DESTINATION bin)

# A desktop program: the desktop entry that opens text files in the window,
# and the icon in the sizes of the hicolor theme (app/icons/draw_icon.py
# draws the 64-pixel one, draw_sizes.py the others).
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/wordloom.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/wordloom.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
foreach(size 16 24 32 48 128 256)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/wordloom-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME wordloom.png)
endforeach()
