# Path finding. Walkable areas are grown and cut with Clipper (libpolyclipping), which only Clipping.cpp includes:
# Debian's library on the desktop; on the phone its source, fetched by the phone build (the Debian source package
# libpolyclipping, under ${DUOMINO_WEB_DEPS}/src/libpolyclipping), compiled here.
file(GLOB navigation_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${navigation_sources})
function(duomino_web_build_polyclipping)
    duomino_web_source(polyclipping_source libpolyclipping cpp clipper.cpp)
    # The header is included as <polyclipping/clipper.hpp>, as Debian installs it.
    file(COPY ${polyclipping_source}/clipper.hpp DESTINATION ${CMAKE_BINARY_DIR}/polyclipping-include/polyclipping)
    add_library(duomino_polyclipping STATIC ${polyclipping_source}/clipper.cpp)
    target_compile_options(duomino_polyclipping PRIVATE -fexceptions -pthread)
    target_include_directories(duomino_polyclipping SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/polyclipping-include)
endfunction()
duomino_system_library(Engine polyclipping polyclipping duomino_web_build_polyclipping)
