# Fuzz targets of the settings store and the editor launch, built once the
# shell's library is part of the build.
if(TARGET wl_shell)
  # The settings file: load, change, save, load again.
  add_fuzz_target(fuzz_settings fuzz_settings.cpp settings_check.cpp conversion_check.cpp)
  target_link_libraries(fuzz_settings PRIVATE wl_shell wl_compiler)

  # The editor's command line, built and cut into words.
  add_fuzz_target(fuzz_editor_command fuzz_editor_command.cpp editor_command_check.cpp)
  target_link_libraries(fuzz_editor_command PRIVATE wl_shell)
endif()
