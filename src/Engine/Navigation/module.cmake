# Path finding. Walkable areas are grown and cut with Clipper (libpolyclipping), which only Clipping.cpp includes:
# Debian's library on the desktop; on the phone its source, fetched by the phone build (the Debian source package
# libpolyclipping, under ${DUOMINO_WEB_DEPS}/src/libpolyclipping), compiled here.
file(GLOB navigation_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(Engine PRIVATE ${navigation_sources})
if(DUOMINO_WEB)
    if(NOT TARGET duomino_polyclipping)
        duomino_web_source(polyclipping_source libpolyclipping cpp clipper.cpp)
        # The header is included as <polyclipping/clipper.hpp>, as Debian installs it.
        file(COPY ${polyclipping_source}/clipper.hpp DESTINATION ${CMAKE_BINARY_DIR}/polyclipping-include/polyclipping)
        add_library(duomino_polyclipping STATIC ${polyclipping_source}/clipper.cpp)
        target_compile_options(duomino_polyclipping PRIVATE -fexceptions -pthread)
        target_include_directories(duomino_polyclipping SYSTEM PUBLIC ${CMAKE_BINARY_DIR}/polyclipping-include)
    endif()
    target_link_libraries(Engine PRIVATE duomino_polyclipping)
else()
    pkg_check_modules(POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
    target_link_libraries(Engine PRIVATE PkgConfig::POLYCLIPPING)
endif()
