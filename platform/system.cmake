# Settings files, the program's path and the settings file's place, starting
# a program: what the window needs of the system, without Qt.
add_library(wl_platform_sys STATIC
  ${CMAKE_CURRENT_LIST_DIR}/profile_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_start.cpp)
target_include_directories(wl_platform_sys PUBLIC ${WORDLOOM_ROOT})
target_link_libraries(wl_platform_sys PUBLIC wl_platform_text)
