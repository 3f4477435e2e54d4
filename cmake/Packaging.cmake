# Installation and the Debian package (`cmake --build build --target package`, or scripts/package).
# The program folder stays whole under /opt/orvalis/TALUR; the frame program lies in its parent, where
# TALUR starts it when it ends. The commands reach PATH through links in /usr/bin.
set(TALUR_FAMILY_DIR opt/orvalis)
set(TALUR_INSTALL_DIR ${TALUR_FAMILY_DIR}/TALUR)
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  # The links in /usr/bin lead to /opt: an install anywhere else would leave them dangling.
  set(CMAKE_INSTALL_PREFIX / CACHE PATH "Install prefix" FORCE)
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# What scripts/run needs: the program, the tools, the empty database and the documents.
add_custom_target(talur_programs)
add_dependencies(talur_programs talur talur-batch talur-admin talur_template talur_documents)

set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_out}/bin ${packaging_out}/man)

# The program folder: the program, the tools beside it and whatever else the build puts there.
install(TARGETS talur talur-batch talur-admin RUNTIME DESTINATION ${TALUR_INSTALL_DIR})
# talur-batch loads its commands from beside itself; a module is read, not run.
install(TARGETS talur-batch-commands talur-batch-solver LIBRARY DESTINATION ${TALUR_INSTALL_DIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${TALUR_PROGRAM_DIR}/ DESTINATION ${TALUR_INSTALL_DIR} PATTERN talur EXCLUDE)
set(path_commands talur talur-batch talur-admin)
set(frame_program_built FALSE)
if(TARGET meridan)
  set(frame_program_built TRUE)
  get_target_property(frame_name meridan OUTPUT_NAME)
  if(frame_name STREQUAL "MERIDAN")
    install(TARGETS meridan RUNTIME DESTINATION ${TALUR_FAMILY_DIR})
  else()
    install(PROGRAMS $<TARGET_FILE:meridan> DESTINATION ${TALUR_FAMILY_DIR} RENAME MERIDAN)
  endif()
  file(CREATE_LINK /${TALUR_FAMILY_DIR}/MERIDAN ${packaging_out}/bin/meridan SYMBOLIC)
  install(FILES ${packaging_out}/bin/meridan DESTINATION usr/bin)
endif()
foreach(command ${path_commands})
  file(CREATE_LINK /${TALUR_INSTALL_DIR}/${command} ${packaging_out}/bin/${command} SYMBOLIC)
  install(FILES ${packaging_out}/bin/${command} DESTINATION usr/bin)
endforeach()

# Icons: the drawing itself and the sizes menus and docks ask for, rendered from it.
set(icon_sizes 16 22 24 32 48 64 128 256)
add_executable(talur-icon-render ${packaging_src}/icons/IconRender.cpp)
target_link_libraries(talur-icon-render PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(talur-icon-render PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${packaging_out})
set(icon_files)
foreach(size ${icon_sizes})
  list(APPEND icon_files ${packaging_out}/icons/${size}x${size}/apps/talur.png)
  install(FILES ${packaging_out}/icons/${size}x${size}/apps/talur.png
          DESTINATION usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND talur-icon-render ${packaging_src}/icons/talur.svg ${packaging_out}/icons ${icon_sizes}
  DEPENDS talur-icon-render ${packaging_src}/icons/talur.svg
  COMMENT "Rendering the program icon")
install(FILES ${packaging_src}/icons/talur.svg DESTINATION usr/share/icons/hicolor/scalable/apps)
install(FILES ${packaging_src}/talur.desktop DESTINATION usr/share/applications)

# Man pages and the changelog, compressed without a time stamp as Debian wants them.
set(compressed)
foreach(page talur talur-batch talur-admin meridan)
  add_custom_command(OUTPUT ${packaging_out}/man/${page}.1.gz
    COMMAND gzip -9n -c ${packaging_src}/man/${page}.1 > ${packaging_out}/man/${page}.1.gz
    DEPENDS ${packaging_src}/man/${page}.1
    COMMENT "Compressing the man page ${page}.1")
  list(APPEND compressed ${packaging_out}/man/${page}.1.gz)
  install(FILES ${packaging_out}/man/${page}.1.gz DESTINATION usr/share/man/man1)
endforeach()
string(TIMESTAMP TALUR_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${packaging_src}/changelog.in ${packaging_out}/changelog @ONLY)
add_custom_command(OUTPUT ${packaging_out}/changelog.gz
  COMMAND gzip -9n -c ${packaging_out}/changelog > ${packaging_out}/changelog.gz
  DEPENDS ${packaging_out}/changelog
  COMMENT "Compressing the changelog")
list(APPEND compressed ${packaging_out}/changelog.gz)
install(FILES ${packaging_out}/changelog.gz ${packaging_src}/copyright DESTINATION usr/share/doc/talur)
install(FILES ${packaging_src}/lintian-overrides DESTINATION usr/share/lintian/overrides RENAME talur)
add_custom_target(talur_package_files ALL DEPENDS ${icon_files} ${compressed})
if(frame_program_built)
  add_dependencies(talur_package_files meridan)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talur)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quenvarra-Stiftung für Geotechnik")
set(CPACK_PACKAGE_CONTACT "Quenvarra-Stiftung für Geotechnik <info@quenvarra.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soil mechanics: compression and Mohr failure curves (Orvalis)")
set(CPACK_PACKAGE_DESCRIPTION
    "TALUR back-calculates and draws compression curves and Mohr failure curves\n\
with their Coulomb lines from the parameters of soil samples and prints them\n\
on one landscape page. It fits the stiffness law to oedometer test points.\n\
TALUR is a module of the product family Orvalis and is started by its frame\n\
program MERIDAN; talur-batch draws and exports without a display, talur-admin\n\
prepares the settings without the frame program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quenvarra.example")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but the output page is laid out with these fonts' metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# German captions of Qt's standard buttons; the desktop's opener for the help documents.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
