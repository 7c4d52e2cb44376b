# Backup benchmark: one backup of 1,000 projects, 20,000 tasks, 50,000 notes and 200 photos of
# about 2 MB against `zip -r -q` of the same files, its peak memory, and one restore.
add_executable(bench_backup ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp)
target_link_libraries(bench_backup PRIVATE orvanta_backup)
target_include_directories(bench_backup PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_backup)
