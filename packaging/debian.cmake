# What Linux users install beyond the programs, and the Debian package of
# it all (CPack: cpack -G DEB in the build, or tools/build-deb.sh):
#   the bash completion of wordloomc, always
#   the man pages: wordloomc(1) from its --help (help2man), wordloom(1)
#                  from the window's guide and wordloom-lsp(1) from the
#                  editors' guide (pandoc), each one line below
#   /usr/share/doc/wordloom: the guides (WL_GUIDES) as web pages, the
#                  copyright file and the changelog
# The programs, the desktop entry and the icons install themselves
# (CMakeLists.txt, app/CMakeLists.txt).
include(GNUInstallDirs)
install(FILES bash-completion/wordloomc
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

wl_package_tools(have_tools pandoc help2man gzip dpkg-shlibdeps)
if(NOT have_tools)
  return()
endif()

set(man ${CMAKE_CURRENT_BINARY_DIR}/man)
set(doc ${CMAKE_INSTALL_DATADIR}/doc/wordloom)

# The man page of program from its --help, the usage made one line
# (man/help_for_man.sh), by help2man.
function(wl_man_page_from_help program)
  set(page ${man}/${program}.1)
  set(help ${man}/${program}-help)
  file(GENERATE OUTPUT ${help}
       CONTENT "#!/bin/sh\nexec '${CMAKE_CURRENT_SOURCE_DIR}/man/help_for_man.sh' '$<TARGET_FILE:${program}>' \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${WL_HELP2MAN} --no-info "--name=${WL_SUMMARY}"
            "--version-string=${program} ${PROJECT_VERSION}" "--source=Wordloom ${PROJECT_VERSION}"
            "--manual=User Commands" --output=${page} ${help}
    COMMAND ${WL_GZIP} -9nf ${page}
    DEPENDS ${program} ${CMAKE_CURRENT_SOURCE_DIR}/man/help_for_man.sh VERBATIM)
  add_custom_target(wl_man_${program} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The man page of program from docs/GUIDE.md, with the synopsis given
# (man/man_from_guide.cmake), by pandoc; its name line says what Wordloom
# does, or with DESCRIBED what the program's own description (its
# wl_windows_resources line) says.
function(wl_man_page_from_guide program guide synopsis)
  cmake_parse_arguments(PARSE_ARGV 3 arg "DESCRIBED" "" "")
  set(summary ${WL_SUMMARY})
  if(arg_DESCRIBED)
    set(summary "$<TARGET_PROPERTY:${program},WL_FILE_DESCRIPTION>")
  endif()
  set(page ${man}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man}
    COMMAND ${CMAKE_COMMAND} -DPANDOC=${WL_PANDOC} -DGZIP=${WL_GZIP}
            -DFILTER=${CMAKE_CURRENT_SOURCE_DIR}/guides.lua -DGUIDE=${WORDLOOM_ROOT}/docs/${guide}.md
            -DPROGRAM=${program} "-DSUMMARY=${summary}" "-DSYNOPSIS=${synopsis}"
            -DVERSION=${PROJECT_VERSION} -DOUT=${page}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/man/man_from_guide.cmake
    DEPENDS ${WORDLOOM_ROOT}/docs/${guide}.md ${CMAKE_CURRENT_SOURCE_DIR}/guides.lua
            ${CMAKE_CURRENT_SOURCE_DIR}/man/man_from_guide.cmake VERBATIM)
  add_custom_target(wl_man_${program} ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

wl_man_page_from_help(wordloomc)
if(TARGET wordloom)
  wl_man_page_from_guide(wordloom window "**wordloom** [*SCRIPT*]")
endif()
# Its --help only points at the guide, which tells what it does and how
# each editor starts it.
wl_man_page_from_guide(wordloom-lsp editors "**wordloom-lsp**" DESCRIBED)

# The guides, the copyright file and the changelog that Debian asks of a
# package, for this version.
wl_guide_pages(${CMAKE_CURRENT_BINARY_DIR}/doc lf wl_linux_guides pages)
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
file(WRITE ${changelog}
  "wordloom (${PROJECT_VERSION}) stable; urgency=medium\n\n"
  "  * Wordloom ${PROJECT_VERSION}.\n\n"
  " -- ${WORDLOOM_PUBLISHER} <${WORDLOOM_CONTACT}>  ${date}\n")
add_custom_command(OUTPUT ${changelog}.gz
  COMMAND ${WL_GZIP} -9nkf ${changelog}
  DEPENDS ${changelog} VERBATIM)
add_custom_target(wl_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${pages} debian/copyright ${changelog}.gz DESTINATION ${doc})

# The package: wordloom_VERSION_ARCH.deb in packages/ of the build, its
# description the README's first paragraph, its dependencies found from
# the programs' libraries.
file(READ ${WORDLOOM_ROOT}/README.md readme)
string(FIND "${readme}" "\n\n" start)
math(EXPR start "${start} + 2")
string(SUBSTRING "${readme}" ${start} -1 readme)
string(FIND "${readme}" "\n\n" end)
string(SUBSTRING "${readme}" 0 ${end} description)
string(REPLACE "`" "" description "${description}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordloom)
set(CPACK_PACKAGE_VENDOR ${WORDLOOM_PUBLISHER})
set(CPACK_PACKAGE_CONTACT "${WORDLOOM_PUBLISHER} <${WORDLOOM_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${WL_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION ${description})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_DEBIAN_FILE_NAME wordloom_${PROJECT_VERSION}_${architecture}.deb)
set(WL_DEB ${CPACK_PACKAGE_DIRECTORY}/${CPACK_DEBIAN_FILE_NAME} PARENT_SCOPE)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window speaks Japanese; a desktop without a Japanese font shows boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)
include(CPack)
