# Record storage benchmark: row scan, one-pass totals and a task change on generated files.
add_executable(bench_record_store ${CMAKE_CURRENT_LIST_DIR}/bench_record_store.cpp)
target_link_libraries(bench_record_store PRIVATE orvanta_data)
target_include_directories(bench_record_store PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_record_store)
