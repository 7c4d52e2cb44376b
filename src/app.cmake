# The application: the core library (C++ logic and platform layer as the QML module
# Orvanta.Core), the view library (the QML module Orvanta) and the thin orvanta executable.
# Tests and benchmarks link the same two libraries.

# Later screens live in Windows/ (logic .h/.cpp beside their .qml view); they join the two
# modules by being there.
file(GLOB ORVANTA_WINDOWS_CXX CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/Windows/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/Windows/*.h)
file(GLOB ORVANTA_WINDOWS_QML CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/Windows/*.qml)
# Logic and views of the other rooms join the same way: row renderers in views/, skins in
# Skins/ and renderers/, device parts in platform/ and nativeExtensions/ (fakes in testing/
# stay out of the app).
file(GLOB ORVANTA_ROOMS_CXX CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/views/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/views/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/PopWins/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/PopWins/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/platform/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/renderers/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/renderers/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/Skins/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Skins/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/nativeExtensions/*/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/nativeExtensions/*/*.h)
file(GLOB ORVANTA_ROOMS_QML CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/views/*.qml ${CMAKE_CURRENT_SOURCE_DIR}/PopWins/*.qml
     ${CMAKE_CURRENT_SOURCE_DIR}/Skins/*.qml ${CMAKE_CURRENT_SOURCE_DIR}/renderers/*.qml)

qt_add_library(orvanta_core STATIC)
qt_add_qml_module(orvanta_core
    URI Orvanta.Core
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Orvanta/Core
    RESOURCE_PREFIX /
    CLASS_NAME OrvantaCorePlugin
    # Its types derive from and use Qt Quick's (painted items, sizes), which the QML linter
    # must know to check the views.
    DEPENDENCIES QtQuick
    SOURCES
        AppSettings.h AppSettings.cpp
        AppServices.h AppServices.cpp SyncServiceType.h
        Navigation.h Navigation.cpp Prompts.h Prompts.cpp
        Stage.h Stage.cpp
        Orvanta.h Orvanta.cpp
        RemindCommand.h RemindCommand.cpp
        ${ORVANTA_ROOMS_CXX}
        ${ORVANTA_WINDOWS_CXX}
)
# The generated type registration includes the headers by file name.
target_include_directories(orvanta_core
    PUBLIC ${PROJECT_SOURCE_DIR}/src
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/views ${CMAKE_CURRENT_SOURCE_DIR}/PopWins
            ${CMAKE_CURRENT_SOURCE_DIR}/platform ${CMAKE_CURRENT_SOURCE_DIR}/Windows
            ${CMAKE_CURRENT_SOURCE_DIR}/Skins ${CMAKE_CURRENT_SOURCE_DIR}/renderers
            ${CMAKE_CURRENT_SOURCE_DIR}/nativeExtensions/RefreshGallery)
target_link_libraries(orvanta_core PUBLIC orvanta_data Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick
                      Qt6::DBus)
target_compile_definitions(orvanta_core PUBLIC ORVANTA_VERSION="${PROJECT_VERSION}")
# Sync: the WebDAV service, and the password in the platform's keychain.
find_package(Qt6Keychain REQUIRED)
target_link_libraries(orvanta_core PUBLIC orvanta_sync qt6keychain)
# Reminders: the day rules and their file, posted through the desktop's notification service.
find_package(Qt6 REQUIRED COMPONENTS DBus)
target_link_libraries(orvanta_core PUBLIC orvanta_reminders orvanta_calendar Qt6::DBus)
orvanta_warnings(orvanta_core)

qt_add_library(orvanta_ui STATIC)
set_source_files_properties(Orvanta.qml PROPERTIES QT_RESOURCE_ALIAS Orvanta.qml)
qt_add_qml_module(orvanta_ui
    URI Orvanta
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Orvanta
    RESOURCE_PREFIX /
    CLASS_NAME OrvantaUiPlugin
    IMPORTS Orvanta.Core
    # The tools (the QML compiler, the linter) find the app's other modules here; without it
    # the compiler cannot see Orvanta.Core's types and leaves most bindings uncompiled.
    IMPORT_PATH ${CMAKE_CURRENT_BINARY_DIR}/qml
    QML_FILES
        Orvanta.qml
        ${ORVANTA_ROOMS_QML}
        ${ORVANTA_WINDOWS_QML}
    SOURCES
        AppModules.h AppModules.cpp
)
target_link_libraries(orvanta_ui PUBLIC orvanta_core orvanta_coreplugin Qt6::Quick
                      Qt6::QuickControls2)
orvanta_warnings(orvanta_ui)

# Fakes of the platform parts, for the tests and the screenshot tool.
file(GLOB ORVANTA_FAKES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/testing/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/platform/testing/*.h)
add_library(orvanta_platform_fakes STATIC ${ORVANTA_FAKES})
set_target_properties(orvanta_platform_fakes PROPERTIES AUTOMOC ON)
target_link_libraries(orvanta_platform_fakes PUBLIC orvanta_core)
orvanta_warnings(orvanta_platform_fakes)

# The modes without a window and their options: the executable's, and the sync command test's.
add_library(orvanta_commandline STATIC CommandLine.h CommandLine.cpp)
target_link_libraries(orvanta_commandline PUBLIC orvanta_ui orvanta_uiplugin)
orvanta_warnings(orvanta_commandline)

qt_add_executable(orvanta main.cpp)
target_link_libraries(orvanta PRIVATE orvanta_commandline)
orvanta_warnings(orvanta)

# Photos: decoding and encoding run on worker threads; the EXIF reader tells the orientation.
target_link_libraries(orvanta_core PUBLIC Qt6::Concurrent orvanta_exif)
# Icons, splash pictures and the embedded faces.
include(${CMAKE_CURRENT_SOURCE_DIR}/assets/assets.cmake)

# The app's style: the controls of QtQuick.Controls that wear the app's skins (buttons, tab
# buttons, check boxes, spinner lists, busy indicators) or the theme's colours (inputs); every
# other control falls back to the Material style.
qt_add_library(orvanta_style STATIC)
qt_add_qml_module(orvanta_style
    URI OrvantaStyle
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/OrvantaStyle
    RESOURCE_PREFIX /
    CLASS_NAME OrvantaStylePlugin
    IMPORT_PATH ${CMAKE_CURRENT_BINARY_DIR}/qml
    IMPORTS QtQuick.Controls.Material
    QML_FILES
        Skins/style/Button.qml
        Skins/style/ToolButton.qml
        Skins/style/TabButton.qml
        Skins/style/Tumbler.qml
        Skins/style/CheckBox.qml
        Skins/style/BusyIndicator.qml
        Skins/style/TextField.qml
        Skins/style/TextArea.qml
)
target_link_libraries(orvanta_style PUBLIC Qt6::Quick Qt6::QuickControls2)
target_link_libraries(orvanta_ui PUBLIC orvanta_style orvanta_styleplugin)

# The photo work (photos/): JPEG photos are decoded straight into their upright picture and
# encoded with libjpeg-turbo; Qt's image I/O stays the decoder for every other picture.
target_link_libraries(orvanta_core PUBLIC orvanta_photos)
# The search (search/): the index and matching that the search screen runs on.
target_link_libraries(orvanta_core PUBLIC orvanta_search)

# Backup and restore (the settings screen's section, the automatic backups, the options).
target_link_libraries(orvanta_core PUBLIC orvanta_backup)
# Translations of the app's texts.
include(${CMAKE_CURRENT_SOURCE_DIR}/i18n/i18n.cmake)
