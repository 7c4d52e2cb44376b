# Start-up benchmark: process start to the first frame of the home screen, beside an empty
# window of the same style started by the same program.
add_executable(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE orvanta_ui orvanta_uiplugin)
orvanta_warnings(bench_startup)
