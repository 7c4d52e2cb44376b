# Long-word note benchmark: the note screen opened on a note of one word of a megabyte, through
# the real window (offscreen).
add_executable(bench_longword ${CMAKE_CURRENT_LIST_DIR}/bench_longword.cpp)
target_link_libraries(bench_longword PRIVATE orvanta_ui orvanta_uiplugin)
target_include_directories(bench_longword PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_longword)
