# What `cmake --install` lays out under the prefix (GNU directories), and the Debian
# packages CPack builds from that layout, one per install component:
#   COMPONENT cli     the pellucid-cli package: the command-line program and its files, no Qt
#   COMPONENT window  the pellucid package: the Qt window and its desktop files
# scripts/check-package.sh lists every file each package holds.
include(GNUInstallDirs)
# The programs link only system libraries; a run path beside them would only be a place to go wrong.
set(CMAKE_SKIP_INSTALL_RPATH ON)

set(PELLUCID_MAINTAINER "PELLUCID developers <pellucid@example.org>")
# The package's own revision, after the program's version; packaging/changelog.in names it too.
set(PELLUCID_DEBIAN_REVISION 1)
set(PELLUCID_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package)
set(PELLUCID_ICON_SIZES 16 22 24 32 48 64 128 256)
# The AppStream component id; the metainfo file is named after it.
set(PELLUCID_APPSTREAM_ID org.example.pellucid)

find_program(GZIP_PROGRAM gzip REQUIRED)
set(PELLUCID_GZIPPED_FILES)
# Debian keeps manual pages and its changelog compressed, with no name or time stamp inside.
function(pellucid_gzip source name)
  set(output ${PELLUCID_PACKAGE_FILES}/${name})
  add_custom_command(OUTPUT ${output}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}
    COMMAND ${GZIP_PROGRAM} -9nf ${output}
    DEPENDS ${source} VERBATIM)
  set(PELLUCID_GZIPPED_FILES ${PELLUCID_GZIPPED_FILES} ${output}.gz PARENT_SCOPE)
endfunction()

configure_file(packaging/changelog.in ${PELLUCID_PACKAGE_FILES}/configured/changelog.Debian @ONLY)
pellucid_gzip(${PELLUCID_PACKAGE_FILES}/configured/changelog.Debian changelog.Debian)

# Each package carries the copyright file, the changelog and the lintian overrides under its own name.
function(pellucid_package_documents package component)
  install(FILES packaging/copyright ${PELLUCID_PACKAGE_FILES}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
  install(FILES packaging/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME ${package} COMPONENT ${component})
endfunction()

pellucid_package_documents(pellucid-cli cli)
pellucid_gzip(${PROJECT_SOURCE_DIR}/docs/man/pellucid-cli.1 pellucid-cli.1)
install(FILES ${PELLUCID_PACKAGE_FILES}/pellucid-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)

if(PELLUCID_GUI)
  pellucid_package_documents(pellucid window)
  pellucid_gzip(${PROJECT_SOURCE_DIR}/docs/man/pellucid.1 pellucid.1)
  install(FILES ${PELLUCID_PACKAGE_FILES}/pellucid.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT window)
  install(FILES resources/README.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/pellucid COMPONENT window)
  install(FILES resources/pellucid.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
  install(FILES resources/pellucid-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME pellucid.xml COMPONENT window)
  install(FILES resources/${PELLUCID_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
    COMPONENT window)

  set(PELLUCID_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(PELLUCID_ICON ${PROJECT_SOURCE_DIR}/resources/icons/pellucid.svg)
  install(FILES ${PELLUCID_ICON} DESTINATION ${PELLUCID_HICOLOR}/scalable/apps COMPONENT window)
  add_executable(render_icons tools/render_icons.cpp)
  target_link_libraries(render_icons PRIVATE Qt6::Svg)
  set(PELLUCID_RENDERED_ICONS)
  foreach(size IN LISTS PELLUCID_ICON_SIZES)
    set(PELLUCID_PNG ${PELLUCID_PACKAGE_FILES}/icons/${size}x${size}/apps/pellucid.png)
    list(APPEND PELLUCID_RENDERED_ICONS ${PELLUCID_PNG})
    install(FILES ${PELLUCID_PNG} DESTINATION ${PELLUCID_HICOLOR}/${size}x${size}/apps COMPONENT window)
  endforeach()
  add_custom_command(OUTPUT ${PELLUCID_RENDERED_ICONS}
    COMMAND render_icons ${PELLUCID_ICON} ${PELLUCID_PACKAGE_FILES}/icons ${PELLUCID_ICON_SIZES}
    DEPENDS render_icons ${PELLUCID_ICON} VERBATIM)
endif()
add_custom_target(pellucid_package_files ALL DEPENDS ${PELLUCID_GZIPPED_FILES} ${PELLUCID_RENDERED_ICONS})

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_PACKAGE_NAME pellucid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "PELLUCID developers")
set(CPACK_PACKAGE_CONTACT ${PELLUCID_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the install creates get these whatever the umask of the one packaging.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELLUCID_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELLUCID_MAINTAINER})
# Both packages come from one source, the one their changelog names.
set(CPACK_DEBIAN_PACKAGE_SOURCE pellucid)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Each description's first line is its package's own summary. Lines kept short: the
# package tools show them as written.
set(PELLUCID_PACKAGE_ABOUT [[
PELLUCID checks the files an SFV file lists against their CRC-32
checksums, writes new SFV files, and walks folder trees verifying or
creating SFV files folder by folder.]])

set(CPACK_DEBIAN_CLI_PACKAGE_NAME pellucid-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION "create and verify SFV files from the command line
${PELLUCID_PACKAGE_ABOUT}

This package holds the command-line program pellucid-cli, for
terminals and scripts. It needs no graphical toolkit.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME pellucid)
set(CPACK_DEBIAN_WINDOW_DESCRIPTION "create and verify SFV files in a window
${PELLUCID_PACKAGE_ABOUT}

This package holds the Qt window pellucid, which takes the SFV files,
files and folders dropped on it. The command-line program is in the
package pellucid-cli.")
# The MIME, desktop and icon caches are refreshed by those packages' dpkg triggers,
# so the package needs no maintainer scripts of its own.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "hicolor-icon-theme, shared-mime-info")
# The window runs without pellucid-cli, but its help, its message when there is no
# display and its About page send the user to it.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "pellucid-cli, desktop-file-utils")
include(CPack)
