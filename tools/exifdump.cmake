# exifdump FILE: prints what the EXIF reader finds in the first 64 KB of a file.
add_executable(exifdump ${CMAKE_CURRENT_LIST_DIR}/exifdump.cpp)
target_link_libraries(exifdump PRIVATE orvanta_exif)
orvanta_warnings(exifdump)
