# The app's translations: German and Spanish catalogues (orvanta_<lang>.ts, kept here and
# updated from the sources with `cmake --build --preset dev --target update_translations`),
# compiled by lrelease into orvanta_core's resources as :/i18n/orvanta_<lang>.qm. English is
# the sources' own text; its catalogue holds only the plural forms (below).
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

# English is the sources' own text, but a count needs its singular: the English catalogue holds
# only the plural forms of the counted texts ("%n photos": "1 photo", "2 photos"), taken from
# the sources by the same update with lupdate's -pluralonly, and is compiled beside the others.
set(ORVANTA_PLURALS ${CMAKE_CURRENT_SOURCE_DIR}/i18n/orvanta_en.ts)
add_custom_target(orvanta_plurals_lupdate
    COMMAND Qt6::lupdate -pluralonly -no-obsolete -locations none
            @${ORVANTA_TRANSLATED_SOURCES_FILE} -ts ${ORVANTA_PLURALS}
    DEPENDS Qt6::lupdate
    VERBATIM)
add_dependencies(update_translations orvanta_plurals_lupdate)
set(orvanta_plurals_qm ${CMAKE_CURRENT_BINARY_DIR}/orvanta_en.qm)
add_custom_command(OUTPUT ${orvanta_plurals_qm}
    COMMAND Qt6::lrelease ${ORVANTA_PLURALS} -qm ${orvanta_plurals_qm}
    DEPENDS Qt6::lrelease ${ORVANTA_PLURALS}
    VERBATIM)
qt_add_resources(orvanta_core orvanta_core_plurals
    PREFIX /i18n
    BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${orvanta_plurals_qm})
