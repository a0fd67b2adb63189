# The user-interface layer on Qt 6 Widgets: the only library of the product
# that links Qt. Without Qt 6 the window is not built; the compiler and
# wordloomc build all the same.
find_package(Qt6 QUIET COMPONENTS Widgets)
if(NOT Qt6Widgets_FOUND)
  message(STATUS "Qt 6 Widgets not found: the window (wordloom) is not built")
  return()
endif()

add_library(wl_platform_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ui_application.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_controls_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_dialog_units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_file_title.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_mover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_test_seam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_text_limit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui_window_widget.cpp)
target_include_directories(wl_platform_ui PUBLIC ${WORDLOOM_ROOT})
target_link_libraries(wl_platform_ui PUBLIC wl_platform_text PRIVATE Qt6::Widgets)

# Embeds a file's bytes in the program: writes a source file that defines
# `const unsigned char <symbol>[]` and `const size_t <symbol>Size`.
function(wl_embed_file input symbol output)
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n  "
         bytes "${bytes}")
  file(CONFIGURE OUTPUT ${output} CONTENT
"// Generated from ${input}; do not edit.
#include <cstddef>
extern const unsigned char ${symbol}[];
extern const size_t ${symbol}Size;
const unsigned char ${symbol}[] = {
  ${bytes}
};
const size_t ${symbol}Size = sizeof ${symbol};
")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
endfunction()
