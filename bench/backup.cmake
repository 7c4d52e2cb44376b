# Backup benchmark: backup, restore, check and a restore over the data, on 1,000 projects,
# 20,000 tasks, 50,000 notes and 200 photos (763 MiB), beside zip -r -0, unzip -q, sha256sum
# and a restore into an empty folder.
add_executable(bench_backup ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp)
target_link_libraries(bench_backup PRIVATE orvanta_backup)
target_include_directories(bench_backup PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_backup)
