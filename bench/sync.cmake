# Sync benchmark: the first sync of a large data directory with 12 MP photos to an empty local
# Apache WebDAV server and onto a second device, one changed task, no change; beside rclone.
if(TARGET orvanta_sync)
    add_executable(bench_sync ${CMAKE_CURRENT_LIST_DIR}/bench_sync.cpp
                   ${PROJECT_SOURCE_DIR}/tests/sync/DavServer.cpp
                   ${PROJECT_SOURCE_DIR}/tests/sync/DavServer.h)
    find_package(Qt6 REQUIRED COMPONENTS Gui)
    target_link_libraries(bench_sync PRIVATE orvanta_sync Qt6::Network Qt6::Gui)
    target_include_directories(bench_sync PRIVATE ${CMAKE_CURRENT_LIST_DIR}
                               ${PROJECT_SOURCE_DIR}/tests/sync)
    orvanta_warnings(bench_sync)
endif()
