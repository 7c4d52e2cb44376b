# Task screen benchmark: the note list of one task among 50,000 notes, against reading and
# scanning the notes file.
add_executable(bench_task_screen ${CMAKE_CURRENT_LIST_DIR}/bench_task_screen.cpp)
target_link_libraries(bench_task_screen PRIVATE orvanta_core orvanta_platform_fakes)
target_include_directories(bench_task_screen PRIVATE ${CMAKE_CURRENT_LIST_DIR})
orvanta_warnings(bench_task_screen)
