# What `cmake --install` lays out under the prefix (GNU directories), and the Debian
# package CPack builds from that layout.
include(GNUInstallDirs)
# The programs link only system libraries; a run path beside them would only be a place to go wrong.
set(CMAKE_SKIP_INSTALL_RPATH ON)

set(PELLUCID_MAINTAINER "PELLUCID developers <pellucid@example.org>")
# The package's own revision, after the program's version; packaging/changelog.in names it too.
set(PELLUCID_DEBIAN_REVISION 1)
set(PELLUCID_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package)
set(PELLUCID_ICON_SIZES 16 22 24 32 48 64 128 256)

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
pellucid_gzip(${PROJECT_SOURCE_DIR}/docs/man/pellucid-cli.1 pellucid-cli.1)
install(FILES ${PELLUCID_PACKAGE_FILES}/pellucid-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${PELLUCID_PACKAGE_FILES}/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(PELLUCID_GUI)
  pellucid_gzip(${PROJECT_SOURCE_DIR}/docs/man/pellucid.1 pellucid.1)
  install(FILES ${PELLUCID_PACKAGE_FILES}/pellucid.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES resources/README.TXT DESTINATION ${CMAKE_INSTALL_DATADIR}/pellucid)
  install(FILES resources/pellucid.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/pellucid-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME pellucid.xml)

  set(PELLUCID_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  set(PELLUCID_ICON ${PROJECT_SOURCE_DIR}/resources/icons/pellucid.svg)
  install(FILES ${PELLUCID_ICON} DESTINATION ${PELLUCID_HICOLOR}/scalable/apps)
  add_executable(render_icons tools/render_icons.cpp)
  target_link_libraries(render_icons PRIVATE Qt6::Svg)
  set(PELLUCID_RENDERED_ICONS)
  foreach(size IN LISTS PELLUCID_ICON_SIZES)
    set(PELLUCID_PNG ${PELLUCID_PACKAGE_FILES}/icons/${size}x${size}/apps/pellucid.png)
    list(APPEND PELLUCID_RENDERED_ICONS ${PELLUCID_PNG})
    install(FILES ${PELLUCID_PNG} DESTINATION ${PELLUCID_HICOLOR}/${size}x${size}/apps)
  endforeach()
  add_custom_command(OUTPUT ${PELLUCID_RENDERED_ICONS}
    COMMAND render_icons ${PELLUCID_ICON} ${PELLUCID_PACKAGE_FILES}/icons ${PELLUCID_ICON_SIZES}
    DEPENDS render_icons ${PELLUCID_ICON} VERBATIM)
endif()
add_custom_target(pellucid_package_files ALL DEPENDS ${PELLUCID_GZIPPED_FILES} ${PELLUCID_RENDERED_ICONS})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pellucid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "PELLUCID developers")
set(CPACK_PACKAGE_CONTACT ${PELLUCID_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "create and verify SFV files (CRC-32 checksum lists)")
# Lines kept short: the package tools show them as written.
set(CPACK_PACKAGE_DESCRIPTION [[
PELLUCID checks the files an SFV file lists against their CRC-32
checksums, writes new SFV files, and walks folder trees verifying or
creating SFV files folder by folder.

This package holds the Qt window pellucid, which takes the SFV files,
files and folders dropped on it, and the command-line program
pellucid-cli for scripts.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders the install creates get these whatever the umask of the one packaging.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${PELLUCID_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PELLUCID_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The MIME, desktop and icon caches are refreshed by those packages' dpkg triggers,
# so the package needs no maintainer scripts of its own.
if(PELLUCID_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme, shared-mime-info")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS desktop-file-utils)
endif()
include(CPack)
