# orvanta_add_test(NAME name SOURCES ... LIBS ... [LABELS ...] [ENVIRONMENT ...] [ARGS ...])
# Builds one Qt Test executable and registers it with CTest (run with ARGS: for example the
# test functions to run).
function(orvanta_add_test)
    cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS;ENVIRONMENT;ARGS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
    target_compile_definitions(${T_NAME} PRIVATE DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    orvanta_warnings(${T_NAME})
    add_test(NAME ${T_NAME} COMMAND ${T_NAME} ${T_ARGS})
    set_tests_properties(${T_NAME} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LANG=C.UTF-8;${T_ENVIRONMENT}")
    if(T_LABELS)
        set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
