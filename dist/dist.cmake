# What an installed Orvanta holds, and its Debian package (cpack -G DEB, see scripts/package).
#   /usr/bin/orvanta
#   /usr/share/applications/<app id>.desktop, /usr/share/metainfo/<app id>.metainfo.xml
#   /usr/share/icons/hicolor/{scalable,<N>x<N>}/apps/<app id>.{svg,png}
#   /usr/share/man/man1/orvanta.1.gz
#   /usr/lib/systemd/user/orvanta-remind.{service,timer}
#   /usr/share/doc/orvanta/copyright (and the embedded faces' licence texts)
include(GNUInstallDirs)
# Debian keeps a package's documents under its package name.
set(ORVANTA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/orvanta)

set(ORVANTA_APP_ID com.trelvik.orvanta)
set(dist ${CMAKE_CURRENT_LIST_DIR}/linux)
set(dist_out ${CMAKE_BINARY_DIR}/dist)

install(TARGETS orvanta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${ORVANTA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
set(ORVANTA_VERSION ${PROJECT_VERSION})
configure_file(${dist}/${ORVANTA_APP_ID}.metainfo.xml ${dist_out}/${ORVANTA_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${dist_out}/${ORVANTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon: its source, and the PNG sizes the shells ask for, rendered at build time.
install(FILES ${dist}/${ORVANTA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icon_outputs)
foreach(size ${icon_sizes})
    list(APPEND icon_outputs ${dist_out}/icons/${size}x${size}/apps/${ORVANTA_APP_ID}.png)
    install(FILES ${dist_out}/icons/${size}x${size}/apps/${ORVANTA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
string(JOIN "," icon_size_list ${icon_sizes})
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND ${ORVANTA_RENDER_ARTWORK} --svg ${dist}/${ORVANTA_APP_ID}.svg
            --out-dir ${dist_out}/icons --app-icon ${icon_size_list}
    DEPENDS ${ORVANTA_RENDER_ARTWORK_DEPENDS} ${dist}/${ORVANTA_APP_ID}.svg
    COMMENT "Rendering the app icon" VERBATIM)

# The manual page, from the README's options table.
add_custom_command(OUTPUT ${dist_out}/orvanta.1.gz
    COMMAND ${CMAKE_COMMAND} -DREADME=${PROJECT_SOURCE_DIR}/README.md
            -DVERSION=${PROJECT_VERSION} -DOUTPUT=${dist_out}/orvanta.1
            -P ${dist}/manpage.cmake
    COMMAND gzip -n -9 -f ${dist_out}/orvanta.1
    DEPENDS ${PROJECT_SOURCE_DIR}/README.md ${dist}/manpage.cmake
    COMMENT "Writing the manual page" VERBATIM)
install(FILES ${dist_out}/orvanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(orvanta_dist ALL DEPENDS ${icon_outputs} ${dist_out}/orvanta.1.gz
                                      ${dist_out}/changelog.gz)

add_custom_command(OUTPUT ${dist_out}/changelog.gz
    COMMAND gzip -n -9 -c ${dist}/changelog > ${dist_out}/changelog.gz
    DEPENDS ${dist}/changelog VERBATIM)
# The reminders' timer, a systemd user unit pair: enabled per person by the Reminders page.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/systemd/orvanta-remind.service
              ${CMAKE_CURRENT_LIST_DIR}/systemd/orvanta-remind.timer
        DESTINATION lib/systemd/user)

install(FILES ${dist}/copyright ${dist_out}/changelog.gz DESTINATION ${ORVANTA_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/assets/fonts/
        DESTINATION ${ORVANTA_DOCDIR}/fonts FILES_MATCHING PATTERN "*-COPYRIGHT.txt")

# The Debian package. Its library dependencies are computed from the binary (dpkg-shlibdeps);
# the QML modules the views import are loaded at run time, which no tool can see in the binary,
# so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Trelvik <apps@trelvik.com>")
set(CPACK_PACKAGE_VENDOR Trelvik)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline planner for goals, projects and tasks")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvanta keeps goals and projects, the tasks of each project and notes with
photos on each task, and shows at a glance for every project how much of its
time has run, how far its tasks have come and how much of its budget is spent.
It works offline, on Linux phones and desktops, with backups as ZIP files and
sync through a WebDAV server.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.trelvik.com/apps)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(ORVANTA_QML_RUNTIME
    qml6-module-qtqml qml6-module-qtqml-workerscript qml6-module-qtquick
    qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-window qml6-module-qtquick-dialogs qml6-module-qtquick-shapes
    qml6-module-qt-labs-folderlistmodel qt6-qpa-plugins)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${ORVANTA_QML_RUNTIME})
# Wayland for the phone shells, a secret service for the sync password, Qt's own translations,
# systemd's user instance for the reminders' timer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-wayland, gnome-keyring | kwalletmanager, qt6-translations-l10n, systemd")
if(CMAKE_CROSSCOMPILING)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
include(CPack)
