# The settings store and the editor launch, on the platform's system
# services; the settings and session values themselves live in wl_core.
add_library(wl_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_launch.cpp)
target_include_directories(wl_shell PUBLIC ${WORDLOOM_ROOT})
target_link_libraries(wl_shell PUBLIC wl_platform_sys wl_platform_text wl_core)
