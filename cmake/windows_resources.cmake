# A Windows program's resources (platform/windows/program.rc.in): the icon,
# the version of the project with the product's name, the publisher and the
# file's description, and with MANIFEST FILE an application manifest. Every
# program of Wordloom takes them with one line:
#   wl_windows_resources(wordloomc "Wordloom command-line compiler")
# The description stays with the target (WL_FILE_DESCRIPTION), for the
# test that reads the resources back and for a man page's name line, which
# is all it gives elsewhere than on Windows.
function(wl_windows_resources target description)
  set_target_properties(${target} PROPERTIES WL_FILE_DESCRIPTION "${description}")
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "MANIFEST" "")
  set(WL_RC_NAME ${target})
  set(WL_RC_DESCRIPTION ${description})
  set(WL_RC_MANIFEST "")
  set(depends ${WORDLOOM_ROOT}/app/icons/wordloom.ico ${WL_VERSION_HEADER})
  if(arg_MANIFEST)
    set(WL_RC_MANIFEST "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${arg_MANIFEST}\"")
    list(APPEND depends ${arg_MANIFEST})
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${WORDLOOM_ROOT}/platform/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  target_link_libraries(${target} PRIVATE wl_version)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
endfunction()
