# The Windows packages, from the same build: the zip, for those who don't
# install, and the MSI. Both hold one folder, staged in
# stage/wordloom-VERSION-windows-x64/:
#   the programs (WL_PACKAGED_PROGRAMS), stripped
#   README.txt       for Windows users, Japanese and English, UTF-8 with a
#                    byte-order mark (so that every Notepad reads it), CR LF
#   guides/*.html    the guides (WL_GUIDES), CR LF
#   examples/*.txt   the example scripts
# and the zip the files of WL_ZIP_ONLY besides (the VS Code extension). They
# are written to packages/ of the build: wordloom-VERSION-windows-x64.zip
# and .msi.
wl_package_tools(have_tools pandoc wixl msibuild npm)
if(NOT have_tools)
  return()
endif()

set(name wordloom-${PROJECT_VERSION}-windows-x64)
set(stage_root ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(stage ${stage_root}/${name})
set(WL_PACKAGES_DIR ${CMAKE_BINARY_DIR}/packages)
set(zip ${WL_PACKAGES_DIR}/${name}.zip)
set(msi ${WL_PACKAGES_DIR}/${name}.msi)
# For the tests.
set(WL_ZIP ${zip} PARENT_SCOPE)
set(WL_MSI ${msi} PARENT_SCOPE)
set(WL_STAGE ${stage} PARENT_SCOPE)

configure_file(windows/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
wl_guide_pages(${CMAKE_CURRENT_BINARY_DIR}/guides crlf wl_windows_guides pages)
file(GLOB examples RELATIVE ${WORDLOOM_ROOT} ${WORDLOOM_ROOT}/examples/*.txt)

# The staged folder, made anew from its parts whenever one changes; files
# lists each by its name in the folder.
set(files README.txt)
set(commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/guides ${stage}/examples
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${stage}/)
set(parts ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${pages})
foreach(program ${WL_PACKAGED_PROGRAMS})
  list(APPEND commands COMMAND ${CMAKE_STRIP} -o ${stage}/${program}.exe $<TARGET_FILE:${program}>)
  list(APPEND parts ${program})
  list(APPEND files ${program}.exe)
endforeach()
foreach(page ${pages})
  get_filename_component(page_name ${page} NAME)
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${page} ${stage}/guides/)
  list(APPEND files guides/${page_name})
endforeach()
foreach(example ${examples})
  list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy ${WORDLOOM_ROOT}/${example} ${stage}/examples/)
  list(APPEND parts ${WORDLOOM_ROOT}/${example})
  list(APPEND files ${example})
endforeach()
add_custom_command(OUTPUT ${stage_root}/staged ${commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${stage_root}/staged
  DEPENDS ${parts} VERBATIM)

# The VS Code extension, made again whenever one of its files changes, by
# its own script: its npm packages from the registry as its lock file pins
# them, its tests, then the package.
set(vscode ${WORDLOOM_ROOT}/editors/vscode)
file(GLOB_RECURSE vscode_sources ${vscode}/src/* ${vscode}/syntaxes/* ${vscode}/test/*)
get_filename_component(vsix_folder ${WL_VSIX} DIRECTORY)
add_custom_command(OUTPUT ${WL_VSIX}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${vsix_folder}
  COMMAND ${vscode}/build.sh ${vsix_folder}
  DEPENDS ${vscode_sources} ${vscode}/package.json ${vscode}/package-lock.json
          ${vscode}/language-configuration.json ${vscode}/README.md ${vscode}/.vscodeignore
          ${vscode}/build.sh
  VERBATIM)

# The zip: the staged folder with WL_ZIP_ONLY beside its files, put
# together in a folder of its own (the MSI holds the staged folder as it
# is), written beside its place and moved there, so that a failed run
# leaves no half zip.
set(zip_root ${CMAKE_CURRENT_BINARY_DIR}/zip)
set(zip_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_root}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${stage} ${zip_root}/${name})
foreach(extra ${WL_ZIP_ONLY})
  list(APPEND zip_commands COMMAND ${CMAKE_COMMAND} -E copy ${extra} ${zip_root}/${name}/)
endforeach()
add_custom_command(OUTPUT ${zip} ${zip_commands}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_PACKAGES_DIR}
  COMMAND ${CMAKE_COMMAND} -E chdir ${zip_root}
          ${CMAKE_COMMAND} -E tar cf ${zip}.part --format=zip ${name}
  COMMAND ${CMAKE_COMMAND} -E rename ${zip}.part ${zip}
  DEPENDS ${stage_root}/staged ${WL_ZIP_ONLY} VERBATIM)

# The MSI's files: one component for each, in the folder it has in the
# stage, all of them in the feature Wordloom. wixl takes the files by their
# paths from the folder of the filled-in wordloom.wxs.
set(folders .)
foreach(file ${files})
  get_filename_component(folder ${file} DIRECTORY)
  if(folder STREQUAL "")
    set(folder .)
  endif()
  list(APPEND folders ${folder})
  string(MAKE_C_IDENTIFIER ${file} id)
  string(APPEND "in_${folder}"
    "            <Component Id=\"c_${id}\" Guid=\"*\" Win64=\"yes\">"
    "<File Id=\"f_${id}\" Source=\"stage/${name}/${file}\" KeyPath=\"yes\"/></Component>\n")
  string(APPEND WL_MSI_COMPONENTS "      <ComponentRef Id=\"c_${id}\"/>\n")
endforeach()
list(REMOVE_DUPLICATES folders)
set(WL_MSI_FILES "${in_.}")
list(REMOVE_ITEM folders .)
foreach(folder ${folders})
  string(APPEND WL_MSI_FILES "          <Directory Id=\"d_${folder}\" Name=\"${folder}\">\n"
         "${in_${folder}}          </Directory>\n")
endforeach()
string(STRIP "${WL_MSI_COMPONENTS}" WL_MSI_COMPONENTS)
# The upgrade code names Wordloom in every version: it never changes.
set(WL_UPGRADE_CODE 6F3C1D2E-8A41-4B7C-9E55-2D0A7B91C4E3)
set(WL_UPGRADE_CODE ${WL_UPGRADE_CODE} PARENT_SCOPE)  # for the tests
set(wxs ${CMAKE_CURRENT_BINARY_DIR}/wordloom.wxs)
configure_file(windows/wordloom.wxs.in ${wxs} @ONLY)

# wl_msi(VERSION OUT): the MSI of the staged folder, as version VERSION.
set(icon ${WORDLOOM_ROOT}/app/icons/wordloom.ico)
configure_file(${icon} ${CMAKE_CURRENT_BINARY_DIR}/wordloom.ico COPYONLY)
function(wl_msi version out)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WL_PACKAGES_DIR}
    COMMAND ${CMAKE_COMMAND} -DWIXL=${WL_WIXL} -DMSIBUILD=${WL_MSIBUILD} -DWXS=${wxs}
            -DVERSION=${version} -DUPGRADE_CODE=${WL_UPGRADE_CODE} -DOUT=${out}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_msi.cmake
    DEPENDS ${stage_root}/staged ${wxs} ${icon} ${CMAKE_CURRENT_SOURCE_DIR}/windows/make_msi.cmake
    VERBATIM)
endfunction()
wl_msi(${PROJECT_VERSION} ${msi})
add_custom_target(wl_windows_packages ALL DEPENDS ${zip} ${msi})

# For the tests of upgrades: an MSI of an older version, and one of this
# version built again, which has a product code of its own.
if(WORDLOOM_TESTS)
  math(EXPR older "${PROJECT_VERSION_MINOR} - 1")
  if(older LESS 0)
    math(EXPR major "${PROJECT_VERSION_MAJOR} - 1")
    set(older_version ${major}.99)
  else()
    set(older_version ${PROJECT_VERSION_MAJOR}.${older})
  endif()
  set(WL_OLDER_VERSION ${older_version} PARENT_SCOPE)
  set(WL_OLDER_MSI ${WL_PACKAGES_DIR}/test/wordloom-${older_version}.msi PARENT_SCOPE)
  set(WL_REBUILT_MSI ${WL_PACKAGES_DIR}/test/wordloom-${PROJECT_VERSION}-rebuilt.msi PARENT_SCOPE)
  wl_msi(${older_version} ${WL_PACKAGES_DIR}/test/wordloom-${older_version}.msi)
  wl_msi(${PROJECT_VERSION} ${WL_PACKAGES_DIR}/test/wordloom-${PROJECT_VERSION}-rebuilt.msi)
  add_custom_target(wl_test_msis ALL DEPENDS ${WL_PACKAGES_DIR}/test/wordloom-${older_version}.msi
                                             ${WL_PACKAGES_DIR}/test/wordloom-${PROJECT_VERSION}-rebuilt.msi)
endif()
