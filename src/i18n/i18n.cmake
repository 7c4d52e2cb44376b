# The app's translations: German and Spanish catalogues (orvanta_<lang>.ts, kept here and
# updated from the sources with `cmake --build --preset dev --target update_translations`),
# compiled by lrelease into orvanta_core's resources as :/i18n/orvanta_<lang>.qm. English is
# the sources' own text and has no catalogue.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# Every file that holds a text a person reads: the logic's tr() and the views' qsTr().
file(GLOB_RECURSE ORVANTA_TRANSLATED_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
list(FILTER ORVANTA_TRANSLATED_SOURCES EXCLUDE REGEX "/platform/testing/|/assets/")
set(ORVANTA_CATALOGUES ${CMAKE_CURRENT_SOURCE_DIR}/i18n/orvanta_de.ts
                       ${CMAKE_CURRENT_SOURCE_DIR}/i18n/orvanta_es.ts)

qt_add_translations(orvanta_core
    TS_FILES ${ORVANTA_CATALOGUES}
    SOURCES ${ORVANTA_TRANSLATED_SOURCES}
    RESOURCE_PREFIX /i18n
    # The catalogues keep no texts the sources dropped, and no line numbers that would change
    # with every edit.
    LUPDATE_OPTIONS -no-obsolete -locations none)

# The same files and include paths for the catalogue check in the tests (lupdate reads them
# as @file), so that it finds the texts as the update does.
string(JOIN "\n" translated_list ${ORVANTA_TRANSLATED_SOURCES})
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/translated_sources.txt
     CONTENT "-I$<JOIN:$<TARGET_PROPERTY:orvanta_core,INCLUDE_DIRECTORIES>,\n-I>\n${translated_list}\n")
set(ORVANTA_TRANSLATED_SOURCES_FILE ${CMAKE_BINARY_DIR}/translated_sources.txt
    CACHE INTERNAL "The files whose texts the catalogues translate, with their include paths.")
