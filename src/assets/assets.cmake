# The app's artwork and faces, embedded in orvanta_core's resources:
#   :/assets/<bucket>/<Name>.png   icons per density folder, rendered from icons/*.svg at build
#                                  time (and <Name>_White.png for the action bar)
#   :/assets/Default.png, :/assets/Default@2x.png   the splash pair, from splash/Default.svg
#   <Name>_Dark.png, Default_Dark.png, Default_Dark@2x.png   the same in the dark theme's
#                                  colours (views/ThemeTable.h)
#   :/fonts/<family>/<file>        the faces, each under the family name the app asks for,
#                                  with its licence text beside it

# family | file installed by the Debian package | package | licence text kept here
set(ORVANTA_FACES
    "arial|/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf|fonts-liberation2|LiberationSans"
    "arial|/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf|fonts-liberation2|LiberationSans"
    "arialTrue|/usr/share/fonts/truetype/croscore/Arimo-Regular.ttf|fonts-croscore|Arimo"
    "arialTrue|/usr/share/fonts/truetype/croscore/Arimo-Bold.ttf|fonts-croscore|Arimo"
    "Birdman|/usr/share/fonts/opentype/lobster/lobster.otf|fonts-lobster|Lobster"
    "DISCOTrue|/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf|fonts-comfortaa|Comfortaa"
    "DISCOTrue|/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf|fonts-comfortaa|Comfortaa")

set(ORVANTA_ART_DIR ${CMAKE_CURRENT_BINARY_DIR}/artwork)
set(ORVANTA_ART_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/assets)
set(art_files)
set(face_args)
foreach(face ${ORVANTA_FACES})
    string(REPLACE "|" ";" parts "${face}")
    list(GET parts 0 family)
    list(GET parts 1 file)
    list(GET parts 2 package)
    list(GET parts 3 licence)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "The face ${file} is missing: install the Debian package ${package} "
                            "(scripts/setup does).")
    endif()
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${ORVANTA_ART_DIR}/fonts/${family}/${name} COPYONLY)
    configure_file(${ORVANTA_ART_SOURCE}/fonts/${licence}-COPYRIGHT.txt
                   ${ORVANTA_ART_DIR}/fonts/${family}/${licence}-COPYRIGHT.txt COPYONLY)
    list(APPEND art_files ${ORVANTA_ART_DIR}/fonts/${family}/${name}
         ${ORVANTA_ART_DIR}/fonts/${family}/${licence}-COPYRIGHT.txt)
    list(APPEND face_args --font ${file}=${family})
endforeach()
list(REMOVE_DUPLICATES art_files)

# The renderer runs at build time, so a cross build takes the one of a host build
# (ORVANTA_HOST_RENDER_ARTWORK, see scripts/package) instead of building its own.
set(ORVANTA_HOST_RENDER_ARTWORK "" CACHE FILEPATH
    "The artwork renderer of a host build, for a cross build")
if(ORVANTA_HOST_RENDER_ARTWORK)
    set(renderer ${ORVANTA_HOST_RENDER_ARTWORK})
    set(renderer_depends ${ORVANTA_HOST_RENDER_ARTWORK})
else()
    add_executable(orvanta_render_artwork ${ORVANTA_ART_SOURCE}/render_artwork.cpp)
    target_link_libraries(orvanta_render_artwork PRIVATE Qt6::Gui Qt6::Svg)
    target_include_directories(orvanta_render_artwork PRIVATE ${PROJECT_SOURCE_DIR}/src)
    orvanta_warnings(orvanta_render_artwork)
    set(renderer $<TARGET_FILE:orvanta_render_artwork>)
    set(renderer_depends orvanta_render_artwork)
endif()
# A build step, not a test: no leak report may fail the build.
set(render ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
    ${renderer})
# The package's icons are drawn by the same renderer (dist/dist.cmake).
set(ORVANTA_RENDER_ARTWORK ${render} CACHE INTERNAL "The artwork renderer's command")
set(ORVANTA_RENDER_ARTWORK_DEPENDS ${renderer_depends} CACHE INTERNAL "What it needs built")

# Icons are 24 px at 100/, 48 at 200/, 72 at 300/, 96 at 400/.
file(GLOB icon_sources CONFIGURE_DEPENDS ${ORVANTA_ART_SOURCE}/icons/*.svg)
foreach(svg ${icon_sources})
    get_filename_component(name ${svg} NAME_WE)
    set(outputs)
    foreach(bucket 100 200 300 400)
        list(APPEND outputs ${ORVANTA_ART_DIR}/assets/${bucket}/${name}.png
             ${ORVANTA_ART_DIR}/assets/${bucket}/${name}_White.png
             ${ORVANTA_ART_DIR}/assets/${bucket}/${name}_Dark.png)
    endforeach()
    add_custom_command(OUTPUT ${outputs}
        COMMAND ${render} --svg ${svg} --out-dir ${ORVANTA_ART_DIR}/assets --base 24 --white --dark
        DEPENDS ${renderer_depends} ${svg} ${PROJECT_SOURCE_DIR}/src/views/ThemeTable.h
        COMMENT "Rendering the ${name} icon" VERBATIM)
    list(APPEND art_files ${outputs})
endforeach()

set(splash_outputs ${ORVANTA_ART_DIR}/assets/Default.png ${ORVANTA_ART_DIR}/assets/Default@2x.png
    ${ORVANTA_ART_DIR}/assets/Default_Dark.png ${ORVANTA_ART_DIR}/assets/Default_Dark@2x.png)
add_custom_command(OUTPUT ${splash_outputs}
    COMMAND ${render} --svg ${ORVANTA_ART_SOURCE}/splash/Default.svg
            --out-dir ${ORVANTA_ART_DIR}/assets --splash --dark ${face_args}
    DEPENDS ${renderer_depends} ${ORVANTA_ART_SOURCE}/splash/Default.svg
            ${PROJECT_SOURCE_DIR}/src/views/ThemeTable.h
    COMMENT "Rendering the splash pictures" VERBATIM)
list(APPEND art_files ${splash_outputs})

set_source_files_properties(${art_files} PROPERTIES GENERATED TRUE)
qt_add_resources(orvanta_core orvanta_artwork PREFIX "/" BASE ${ORVANTA_ART_DIR}
                 FILES ${art_files})
