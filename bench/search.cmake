# Search benchmark: one search over 1,000 projects, 20,000 tasks and 50,000 notes (read the
# three files, fold, match) against one read and row scan of the three; and the time from a
# typed letter to its hits with the files already read.
add_executable(bench_search ${CMAKE_CURRENT_LIST_DIR}/bench_search.cpp)
target_link_libraries(bench_search PRIVATE orvanta_core)
target_include_directories(bench_search PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_search)
