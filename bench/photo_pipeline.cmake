# bench_photo_pipeline: the photo pipeline on one camera photo against djpeg | cjpeg.
add_executable(bench_photo_pipeline ${CMAKE_CURRENT_LIST_DIR}/bench_photo_pipeline.cpp)
target_include_directories(bench_photo_pipeline
                           PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/screens/photos)
target_link_libraries(bench_photo_pipeline PRIVATE orvanta_core Qt6::Gui)
orvanta_warnings(bench_photo_pipeline)
