# Home screen benchmark: the home screen's list (logic and model, no window) from 1,000
# projects and 20,000 tasks, against one read and row scan of both files.
add_executable(bench_home ${CMAKE_CURRENT_LIST_DIR}/bench_home.cpp)
target_link_libraries(bench_home PRIVATE orvanta_core orvanta_platform_fakes)
target_include_directories(bench_home PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_home)
